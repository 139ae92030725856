#pragma once

#include <stdexcept>

namespace tavir {

// Why a file cannot be imported, as the German message that the user sees (UTF-8).
class ImportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavir
