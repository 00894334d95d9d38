#include "shell/private/day_panel.h"

#include <string>
#include <vector>

#include "chart/best_panel.h"
#include "chart/day_ratings.h"
#include "common/place.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "shell/private/prediction_year.h"
#include "state/app_state.h"

namespace qb {

void offerDayPanel(PanelScene scene) {
  const AppState& s = app();
  const LocalDate date{predictionYear(), s.month + 1, s.day};
  const DayRating rating =
      rateDays({s.latitude, s.longitude, s.timeZone}, date, 1, pc::machine().timeZone).front();
  std::vector<std::string> lines = dayPanel(displayPlaceName(s.placeName), rating);
  if (scene == PanelScene::calendar) {
    lines.push_back("");
    lines.push_back(std::string(1, monthRatingsKey) + ": month's ratings");
  }
  pc::offerSidePanel({std::move(lines)});
}

}  // namespace qb
