/*
 * Runs a piece of work and turns the exceptions it throws into messages for the user.
 */
#include "ui/ShowFailures.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"
#include "document/XmlError.h"
#include "ui/UserDialogs.h"

#include <new>
#include <stdexcept>

namespace tavir {

bool ShowFailures(UserDialogs& dialogs, const std::function<void()>& work) {
    // std::bad_alloc derives from std::exception, so its handler has to stand before the general
    // one.
    try {
        work();
        return true;
    } catch (const XmlError& error) {
        dialogs.ShowMessage(ToQt(error.what()));
    } catch (const std::bad_alloc&) {
        dialogs.ShowMessage(Message(message::kOutOfMemory));
    } catch (const std::exception& error) {
        dialogs.ShowMessage(Message(message::kCommandFailed, {std::string_view(error.what())}));
    }
    return false;
}

} // namespace tavir
