/*
 * Holds the bus's single table, built on first use with the default order, FirstAdded.
 */
#include "core/events/event_mgr.h"

namespace kestrune {

EventTable& EventMgr::Table() {
  static EventTable table;
  return table;
}

}  // namespace kestrune
