#pragma once
// The request for the network time made when a game starts: the answer goes out as
// GetNetworkTime, and a failure of every time source is shown to the player. The request
// belongs to the run, not to the window that made it, so it survives the title closing; a new
// request replaces one still running.
namespace kestrune::hub {

void RequestNetworkTime();
// Drops a request still running (a game torn down).
void CancelNetworkTime();

}  // namespace kestrune::hub
