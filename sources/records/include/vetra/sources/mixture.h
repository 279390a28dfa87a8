// A calibration gas mixture: a cylinder with certified concentrations, as the host database keeps
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vetra {

struct MixtureComponent {
    std::string nameid;        // the host's identifier of the component name
    std::string name;          // compared with peak names by the calculation
    double concentration = 0;  // certified concentration, mol %
    double deviation = 0;      // deviation stated for that concentration (the host's unit)
};

struct Mixture {
    int32_t id = -1;
    std::string name;     // the text chromatograms refer to
    std::string ballon;   // designation of the cylinder
    int64_t release = 0;  // seconds since 1970 UTC
    int64_t expiry = 0;
    std::vector<MixtureComponent> components;  // in the order the database returns them
};

// The loaded mixtures. Entries are heap objects so that chromatograms can keep pointers to them
// while the list grows or other entries are deleted.
class MixtureList {
public:
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Mixture& operator[](std::size_t i) const { return *items_[i]; }
    const Mixture* findById(int32_t id) const;
    int32_t indexOfId(int32_t id) const;  // -1 when not listed

    void removeById(int32_t id);  // later entries move up
    // Appends a mixture and returns the listed object.
    Mixture& add(Mixture mixture) {
        items_.push_back(std::make_unique<Mixture>(std::move(mixture)));
        return *items_.back();
    }
    void clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<Mixture>> items_;
};

}  // namespace vetra
