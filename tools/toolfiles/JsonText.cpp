#include "JsonText.h"

#include <memory>
#include <sstream>

namespace toolfiles {

std::string firstJsonError(const std::string& report) {
    std::istringstream in(report);
    std::string header, message, line;
    std::getline(in, header);
    if (header.rfind("* ", 0) == 0) header.erase(0, 2);
    if (header.rfind("Line ", 0) == 0) header[0] = 'l';
    const size_t column = header.find(", Column ");
    if (column != std::string::npos) header[column + 2] = 'c';
    // The message lines up to the next error; a "See Line ..." note stays with its error.
    while (std::getline(in, line) && line.rfind("* ", 0) != 0) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        message += (message.empty() ? "" : " ") + line.substr(start);
    }
    return message.empty() ? header : header + ": " + message;
}

bool parseStrictJson(const std::string& text, int maxDepth, Json::Value& root, std::string& why) {
    Json::CharReaderBuilder builder;
    builder["rejectDupKeys"] = true;
    builder["allowComments"] = false;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = maxDepth;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string report;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &root, &report)) return true;
    } catch (const std::exception&) {
        // jsoncpp throws past its stack limit instead of answering false.
        why = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    why = firstJsonError(report);
    return false;
}

}  // namespace toolfiles
