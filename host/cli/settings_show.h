// `veltan settings show`: every stored setting with its value, what it may be and what it means.
#pragma once

#include <ostream>

#include "settings_store.h"

namespace veltan::cli {

void printSettingsText(std::ostream& out, const StoredSettings& settings);
void printSettingsJson(std::ostream& out, const StoredSettings& settings);

// "calcConsist = 1 (Компонентно-фракционный (Сn+))": one setting's current value.
std::string settingLine(const StoredSettings& settings, std::string_view name);

}  // namespace veltan::cli
