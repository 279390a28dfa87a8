// Plays the host for the plug-in's windows: an assay picker that answers what the test chose, and
// a record of the chromatogram files the host was asked to open.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "vetra/platform/ui/window.h"
#include "vetra/ui/host_commands.h"

namespace vetra::testing {

class FakeHostCommands : public HostCommands {
public:
    bool hasPicker = true;
    bool canOpen = true;
    // What the operator picks; the count the host answers is their number unless `answer` says
    // otherwise (a host that reports more than there was room for).
    std::vector<int32_t> chosen;
    std::optional<int32_t> answer;
    // What the windows asked for.
    std::vector<uintptr_t> pickerOwners;
    std::vector<int32_t> capacities;
    std::vector<std::string> opened;

    std::optional<AssayPick> pickAssays(int32_t capacity, const ui::Window& owner) override {
        if (!hasPicker)
            return std::nullopt;
        pickerOwners.push_back(owner.handle());
        capacities.push_back(capacity);
        AssayPick pick;
        pick.count = answer.value_or(static_cast<int32_t>(chosen.size()));
        const auto written = std::min(chosen.size(), static_cast<std::size_t>(capacity));
        pick.ids.assign(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(written));
        return pick;
    }
    bool canOpenAssayFiles() override { return canOpen; }
    void openAssayFile(const std::string& path) override { opened.push_back(path); }

    // The report export: what the host answers, and each report it was asked for (the data as
    // text, and the template).
    intptr_t exportAnswer = 0;
    std::vector<std::string> reports;
    std::vector<std::string> templates;
    intptr_t exportReport(const pugi::xml_node& root, const std::string& templatePath) override {
        std::ostringstream text;
        root.print(text);
        reports.push_back(text.str());
        templates.push_back(templatePath);
        return exportAnswer;
    }
};

}  // namespace vetra::testing
