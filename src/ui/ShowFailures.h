#pragma once

#include <functional>

namespace tavir {

class UserDialogs;

// Runs work and shows any failure to the user in plain German: a document failure with the
// library's text, a lack of memory, or any other error. Changes made before the failure stay.
// False when work failed.
bool ShowFailures(UserDialogs& dialogs, const std::function<void()>& work);

} // namespace tavir
