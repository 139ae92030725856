#pragma once

namespace tavir {

// The tab strips present their tabs to screen readers as Qt does, except that the current tab of
// a strip without the keyboard does not call itself focused: the program's strips never take the
// focus, and a screen reader would name the tab instead of the field the user types into.
// Installing more than once does nothing.
void InstallAccessibleTabs();

} // namespace tavir
