#pragma once
// The one exception of the program's flow. The chart's Ctrl-Break handler runs inside the
// keyboard services, deep in the chart's drawing or its key loop; it closes graphics and throws
// ChartBreak, which the shell catches at its chart item and treats like a normal end of the
// chart. An exception, so that every frame between the handler and the shell unwinds and
// releases what it holds on the way.
namespace qb {

struct ChartBreak {};

}  // namespace qb
