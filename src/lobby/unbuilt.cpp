/*
 * Gives two event scheduler operations a body that only reports the operation's name through
 * NotYet; no event changes here.
 */
#include "engine/base/not_yet.h"
#include "events/event_scheduler.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"

namespace quellin {

void EventScheduler::CloseEvents() { NotYet("EventScheduler::CloseEvents"); }
void EventScheduler::CheckEventSchedule() { NotYet("EventScheduler::CheckEventSchedule"); }

}  // namespace quellin
