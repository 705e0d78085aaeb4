/*
 * Turns a record class name into its table name by cutting three characters and lowering ASCII
 * letters.
 */
#include "game/refdata/RefRecord.h"

std::string RefTableName(std::string_view className) {
    // The length test keeps short names from reaching substr, which throws when the start lies
    // past the end; "RefMap" gives "map", "Ref" gives "".
    std::string name(className.size() > 3 ? className.substr(3) : std::string_view());
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}
