#pragma once
// The procedure machine: the application's phases (launch, splash, preload, change scene,
// world) as states with enter, update and leave. Exactly one phase is current. Procedures
// replaces the whole machine at start-up, from inside the update of the phase that is
// current then; the old machine shuts down at once and its memory goes at the frame's end.
#include <memory>
#include <typeindex>
#include <vector>

namespace kestrune::framework {

class ProcedureMachine;

class Procedure {
 public:
  virtual ~Procedure() = default;
  virtual void OnInit(ProcedureMachine& machine) {}
  virtual void OnEnter(ProcedureMachine& machine) {}
  virtual void OnUpdate(ProcedureMachine& machine, float elapsed, float real_elapsed) {}
  // shutdown: the machine is being destroyed rather than changing phase.
  virtual void OnLeave(ProcedureMachine& machine, bool shutdown) {}
  virtual void OnDestroy(ProcedureMachine& machine) {}
};

class ProcedureMachine {
 public:
  explicit ProcedureMachine(std::vector<std::unique_ptr<Procedure>> procedures);
  ~ProcedureMachine();
  ProcedureMachine(const ProcedureMachine&) = delete;
  ProcedureMachine& operator=(const ProcedureMachine&) = delete;

  template <class T>
  T* Get() const {
    for (auto& p : procedures_)
      if (auto* t = dynamic_cast<T*>(p.get())) return t;
    return nullptr;
  }
  void Start(Procedure* entrance);
  template <class T>
  void Start() {
    Start(Get<T>());
  }
  // Leaves the current phase and enters the next; from inside a phase's hooks too.
  void ChangeTo(Procedure* next);
  template <class T>
  void ChangeTo() {
    ChangeTo(Get<T>());
  }

  Procedure* current() const { return current_; }
  // Seconds (scaled) spent in the current phase.
  float CurrentTime() const { return current_time_; }
  bool destroyed() const { return destroyed_; }

  void Update(float elapsed, float real_elapsed);
  // Leaves the current phase (shutting down) and destroys every phase; safe from inside
  // an update of this machine.
  void Shutdown();

 private:
  std::vector<std::unique_ptr<Procedure>> procedures_;
  Procedure* current_ = nullptr;
  float current_time_ = 0;
  bool destroyed_ = false;
};

// The procedure component: holds the machine of the running application and lets it be
// replaced (the launcher's phases by the game's).
class Procedures {
 public:
  ProcedureMachine* machine() const { return machine_.get(); }
  Procedure* current() const { return machine_ ? machine_->current() : nullptr; }
  // Shuts the current machine down, installs a new one and enters `entrance`.
  void Reset(std::vector<std::unique_ptr<Procedure>> procedures, Procedure* entrance);
  // Shuts the current machine down and leaves none.
  void Destroy();
  void Update(float elapsed, float real_elapsed);

 private:
  std::unique_ptr<ProcedureMachine> machine_;
};

}  // namespace kestrune::framework
