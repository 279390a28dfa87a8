// The components the calculation recognises by name, and how each name is compared. Peak names
// (and the table's peak-name column) are compared without regard to letter case, as a peak finds
// its table record; the fraction marks compare a record's own name exactly; a normal alkane carries
// the lower-case mark "н-".
#pragma once

#include <string_view>

namespace vetra {

struct ComponentRecord;
class ComponentsDb;

inline constexpr std::string_view kMethaneName = "Метан";
inline constexpr std::string_view kNormalPentaneName = "н-Пентан";
inline constexpr std::string_view kCyclopentaneName = "Циклопентан";
// The mark of a normal alkane ("н-Гексан"): lower-case Cyrillic "н" and a hyphen.
inline constexpr std::string_view kNormalMark = "н-";

// A peak name, or a peak name of the table, that names methane ("метан", "МЕТАН", ...).
bool isMethanePeakName(std::string_view peakName);
// The record methane's peaks find: the first whose peak name names methane; nullptr when none.
const ComponentRecord* findMethaneRecord(const ComponentsDb& components);

// The components whose own name marks the parts of the composition: methane, and the end of the
// individual components (normal pentane, or the component before cyclopentane). Exact
// comparison: a record renamed "метан" marks nothing.
enum class CompositionMark { None, Methane, NormalPentane, Cyclopentane };
CompositionMark compositionMark(const ComponentRecord& record);

// A cylinder entry of a normal alkane: its name begins with the mark. The calibration builds the
// scale of normal alkanes from these.
bool isNormalAlkaneCylinderName(std::string_view cylinderName);
// A component whose own name carries the mark anywhere; the Cn+ groups close on these. The wider
// test also takes names such as "Гексен-1" ("...н-1").
bool carriesNormalMark(std::string_view componentName);

}  // namespace vetra
