/*
 * Signals a failed file operation and carries its message the way std::runtime_error does.
 */
#pragma once
#include <stdexcept>

namespace platform {

class IOException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
