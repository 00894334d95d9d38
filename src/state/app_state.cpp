#include "state/app_state.h"

namespace qb {

namespace {
AppState state;
}  // namespace

AppState& app() { return state; }

}  // namespace qb
