/*
 * Small name tests that tie component records and peak names to methane, cyclopentane, normal
 * pentane and the normal-alkane mark.
 */
#include "vetra/calc/component_names.h"

#include "vetra/calc/components_db.h"
#include "vetra/platform/text.h"

namespace vetra {

bool isMethanePeakName(std::string_view peakName) {
    return text::equalsNoCase(peakName, kMethaneName);
}

const ComponentRecord* findMethaneRecord(const ComponentsDb& components) {
    for (const ComponentRecord& record : components.records()) {
        // When several records match, the first in table order is returned.
        if (isMethanePeakName(record.peakName))
            return &record;
    }
    return nullptr;
}

CompositionMark compositionMark(const ComponentRecord& record) {
    // Unlike the peak-name test, these comparisons of the record name respect case.
    if (record.name == kMethaneName)
        return CompositionMark::Methane;
    if (record.name == kCyclopentaneName)
        return CompositionMark::Cyclopentane;
    if (record.name == kNormalPentaneName)
        return CompositionMark::NormalPentane;
    return CompositionMark::None;
}

bool isNormalAlkaneCylinderName(std::string_view cylinderName) {
    // A cylinder name counts only when it starts with the mark, while a component name may carry
    // it anywhere.
    return cylinderName.starts_with(kNormalMark);
}

bool carriesNormalMark(std::string_view componentName) {
    return componentName.find(kNormalMark) != std::string_view::npos;
}

}  // namespace vetra
