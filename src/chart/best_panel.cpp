#include "chart/best_panel.h"

namespace qb {

namespace {

constexpr const char* noPeriod = " none above 50";

// The reasons in short words: the moon's passages overhead and underfoot by those words alone,
// so that a sun's and a moon's event fit a line of the narrowest panel.
std::string shortReasons(const BestPeriod& period) {
  std::string text;
  for (BumpKind k : period.reasons) {
    const std::string name = bumpName(k);
    text += (text.empty() ? "" : ", ") + (name.starts_with("moon ") ? name.substr(5) : name);
  }
  return text;
}

// The chart's two days, each period in the lines `addPeriod` gives, after `title`.
template <typename AddPeriod>
std::vector<std::string> twoDays(const ChartDays& days, const char* title, AddPeriod addPeriod) {
  std::vector<std::string> lines = {title};
  for (const DayRating& day : days) {
    lines.push_back("");
    lines.push_back(dayHeading(day));
    for (const BestPeriod& p : day.periods) addPeriod(lines, day, p);
    if (day.periods.empty()) lines.push_back(noPeriod);
  }
  return lines;
}

}  // namespace

std::string dayHeading(const DayRating& day) {
  return dayTitle(day.date) + "  " + starsText(day.stars);
}

void addPeriodLines(std::vector<std::string>& lines, const DayRating& day,
                    const BestPeriod& period) {
  lines.push_back(" " + spanText(day, period) + " " + ratingText(period.rating));
  lines.push_back(" peak " + clockAt(day, period.peak) + " " + reasonsText(period));
}

std::vector<std::string> chartPanel(const ChartDays& days) {
  return twoDays(days, "Best times (rating)", addPeriodLines);
}

std::vector<std::string> compactChartPanel(const ChartDays& days) {
  std::vector<std::string> lines =
      twoDays(days, "Best times (rating)",
              [](std::vector<std::string>& to, const DayRating& day, const BestPeriod& p) {
                to.push_back(spanText(day, p) + " " + ratingText(p.rating));
                to.push_back(" " + shortReasons(p));
              });
  lines.erase(lines.begin() + 1);  // the blank below the title: a row for a period
  return lines;
}

pc::PanelForms chartPanelForms(const ChartDays& days, const std::vector<std::string>& more,
                               const std::vector<std::string>& compactMore) {
  pc::PanelForms alone = {chartPanel(days), compactChartPanel(days)};
  if (more.empty()) return alone;
  const auto with = [](std::vector<std::string> form, const std::vector<std::string>& after) {
    form.insert(form.end(), after.begin(), after.end());
    return form;
  };
  pc::PanelForms forms = {with(alone[0], more)};
  if (!compactMore.empty()) forms.push_back(with(alone[1], compactMore));
  forms.push_back(with(alone[1], more));
  // A period a line, "04:42-06:00 78.2 sunrise, overhead": a panel of some 34 columns keeps
  // `more` beside a day of many periods.
  forms.push_back(with(
      twoDays(days, "Best times (rating)",
              [](std::vector<std::string>& to, const DayRating& day, const BestPeriod& p) {
                to.push_back(spanText(day, p) + " " + ratingText(p.rating) + " " + shortReasons(p));
              }),
      more));
  forms.insert(forms.end(), alone.begin(), alone.end());
  return forms;
}

std::vector<std::string> dayPanel(const std::string& placeName, const DayRating& rating) {
  std::vector<std::string> lines = {"Best time (rating)", "", placeName, dayHeading(rating)};
  if (const BestPeriod* best = rating.best()) {
    addPeriodLines(lines, rating, *best);
  } else {
    lines.push_back(noPeriod);
  }
  return lines;
}

}  // namespace qb
