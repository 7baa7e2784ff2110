/*
 * Builds the message text that the object-database exceptions hand to their base class.
 */
#include "foundation/odb_exceptions.h"

std::string OdbMessage(std::string_view className, std::string_view detail)
{
    std::string message(className);
    if (!detail.empty()) {
        message += ".\r";
        message += detail;
    }
    return message;
}
