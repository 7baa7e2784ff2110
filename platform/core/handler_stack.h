#pragma once

#include <QPointer>
#include <cstddef>
#include <vector>

// For the task layer (tasks.h): a task put aside takes the handlers it put
// on the stack with it, and brings them back as it is resumed. While aside
// they still hold their objects (HandlerRunning), but none of them runs now
// (HandlerRunningNow).
namespace plat {

using ParkedHandlers = std::vector<QPointer<const QObject>>;

std::size_t HandlerDepth();
// Moves the handlers above Depth into Into, which must stay where it is
// until UnparkHandlers takes them back.
void ParkHandlers(std::size_t Depth, ParkedHandlers &Into);
void UnparkHandlers(ParkedHandlers &From);

} // namespace plat
