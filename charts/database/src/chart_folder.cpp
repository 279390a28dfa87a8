/*
 * Turns the PUBLIC value into the database path, creating only the final folder and returning
 * failures as messages, never as exceptions; the overload without arguments reads the environment
 * and delegates.
 */
#include "vetra/charts/chart_folder.h"

#include <cstdlib>
#include <system_error>

namespace vetra::charts {

namespace {

const char* const kErrorCaption = "Ошибка";
const char* const kNoPublicText =
    "Не удалось получить значение переменной \"PUBLIC\"\r\nПриложение не будет запущено";
const char* const kNoFolderText =
    "Не удалось создать папку для базы данных\r\nПриложение не будет запущено";

}  // namespace

ChartFolder determineChartFolder(const std::optional<std::string>& publicValue) {
    ChartFolder result;
    if (!publicValue || publicValue->empty() || publicValue->size() >= kPublicBufferSize) {
        result.failure = ChartMessage{kNoPublicText, kErrorCaption, MessageIcon::Error};
        return result;
    }
    const std::filesystem::path folder =
        std::filesystem::path(*publicValue) / "Documents" / "Veltan4" / "vetra";
    // Only the last level is created; a folder that is already there counts as created.
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    // is_directory also rejects a path that exists as a file, which create_directory need not
    // report as an error; a missing parent folder already fails create_directory.
    if (error || !std::filesystem::is_directory(folder, error)) {
        result.failure = ChartMessage{kNoFolderText, kErrorCaption, MessageIcon::Error};
        return result;
    }
    // Set only here, so every failure leaves the path empty.
    result.databasePath = folder / "vetra.sqlite";
    return result;
}

ChartFolder determineChartFolder() {
    const char* value = std::getenv("PUBLIC");
    return determineChartFolder(value ? std::optional<std::string>(value) : std::nullopt);
}

}  // namespace vetra::charts
