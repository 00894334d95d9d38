#pragma once
// The "Working" indicator the engine toggles while it searches, handed in by the caller (the
// chart passes its own; the engine does not know the chart). Empty: no indicator.
#include <functional>

namespace qb {

using WorkingIndicator = std::function<void()>;

}  // namespace qb
