/*
 * Passes statuses and commands to the callbacks; unset callbacks drop them.
 */
#include "bench/event_view.h"

void EventView::ShowStatus(std::u16string_view text) {
  if (onStatus) onStatus(text);
}

void EventView::PostCommand(int command) {
  if (onCommand) onCommand(command);
}
