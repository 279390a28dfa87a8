// What a calculation run tells the operator: errors, warnings and information, rendered as one
// numbered text. The panel that shows it holds one MessageLog.
#pragma once

#include <string>
#include <vector>

namespace vetra {

class MessageLog {
public:
    void clear();
    void appendError(const std::string& text);
    // An error about one component (the problems found with it): the text as appendError shows
    // it, and the component's name kept beside it for readers that list errors by component.
    void appendComponentError(const std::string& component, const std::string& text);
    void appendWarning(const std::string& text);
    void appendInformation(const std::string& text);

    // The text the panel shows, with entries numbered over the kinds shown.
    std::string render() const;

    const std::vector<std::string>& errors() const { return errors_; }
    // The component each error is about, in the order of errors(); empty for an error about the
    // run as a whole.
    const std::vector<std::string>& errorComponents() const { return errorComponents_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<std::string>& information() const { return information_; }
    bool empty() const { return empty_; }

    bool showErrors = true;
    bool showWarnings = true;
    bool showInformation = true;

private:
    std::vector<std::string> errors_;
    std::vector<std::string> errorComponents_;
    std::vector<std::string> warnings_;
    std::vector<std::string> information_;
    bool empty_ = true;
};

}  // namespace vetra
