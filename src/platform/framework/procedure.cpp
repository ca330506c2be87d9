/*
 * Runs phases as a state machine and lets the whole machine be replaced while one of its own
 * phases is still executing. Once destroyed_ is set, Start, ChangeTo and Update do nothing, which
 * is what lets hooks up the stack finish quietly.
 */
#include "platform/framework/procedure.h"

#include <stdexcept>

#include "platform/async/loop.h"

namespace kestrune::framework {

ProcedureMachine::ProcedureMachine(std::vector<std::unique_ptr<Procedure>> procedures)
    : procedures_(std::move(procedures)) {
  for (auto& p : procedures_) p->OnInit(*this);
}

ProcedureMachine::~ProcedureMachine() { Shutdown(); }

void ProcedureMachine::Start(Procedure* entrance) {
  if (destroyed_) return;
  if (!entrance) throw std::logic_error("the entrance procedure is not in the machine");
  if (current_) throw std::logic_error("the procedure machine has started already");
  current_ = entrance;
  current_time_ = 0;
  current_->OnEnter(*this);
}

void ProcedureMachine::ChangeTo(Procedure* next) {
  if (destroyed_) return;
  if (!next) throw std::logic_error("no such procedure in the machine");
  if (current_) current_->OnLeave(*this, false);
  // OnLeave may have shut the machine down; entering the next phase now would run it after its
  // OnDestroy.
  if (destroyed_) return;
  current_ = next;
  current_time_ = 0;
  current_->OnEnter(*this);
}

void ProcedureMachine::Update(float elapsed, float real_elapsed) {
  if (destroyed_ || !current_) return;
  current_time_ += elapsed;
  current_->OnUpdate(*this, elapsed, real_elapsed);
}

void ProcedureMachine::Shutdown() {
  if (destroyed_) return;
  // Set before the hooks run, so a ChangeTo or a second Shutdown from inside them returns at once.
  destroyed_ = true;
  if (current_) current_->OnLeave(*this, true);
  for (auto& p : procedures_) p->OnDestroy(*this);
  current_ = nullptr;
}

void Procedures::Destroy() {
  if (!machine_) return;
  machine_->Shutdown();
  // The machine may be inside its own update: let its frames unwind before it goes.
  std::shared_ptr<ProcedureMachine> old(std::move(machine_));
  // The empty callback only holds the last reference until the frame's end. The destructor's own
  // Shutdown then finds the work done.
  async::Current().AtFrameEnd([old] {});
}

void Procedures::Reset(std::vector<std::unique_ptr<Procedure>> procedures, Procedure* entrance) {
  // The old phases get OnLeave and OnDestroy before the new ones get OnInit.
  Destroy();
  machine_ = std::make_unique<ProcedureMachine>(std::move(procedures));
  machine_->Start(entrance);
}

void Procedures::Update(float elapsed, float real_elapsed) {
  if (machine_) machine_->Update(elapsed, real_elapsed);
}

}  // namespace kestrune::framework
