#include "RaisedMessage.h"

#include "base/PelError.h"

QString RaisedMessage(const std::function<void()> &call)
{
    try {
        call();
    } catch (const PelError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}
