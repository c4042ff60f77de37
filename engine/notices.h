// Notices the platform puts over the game when the save goes wrong (cannot be written, was
// damaged, was restored from its copy, cannot be read, is in use elsewhere), their texts in the
// game's four languages, and the queue a front end draws from: the oldest shows, a tap closes it.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/preference_store.h"

namespace knobless {

enum class NoticeKind {
  SaveFailed,           // a commit did not reach storage
  SaveDamaged,          // the save could not be read and was kept aside: a new game
  SaveRestored,         // the save was damaged and kept aside: its last good copy goes on
  SaveUnreadable,       // the save could not be opened: left as it is, nothing is saved
  SaveMissing,          // no save, but its last good copy: that goes on
  SaveTrimmed,          // keys the game never reads could not be kept: the file was kept aside
  SaveInUse,            // another window of the game has the save: this one does not save
  SaveRestoredUnsaved,  // damaged and not movable: its copy goes on, nothing is saved
  SaveDamagedUnsaved,   // damaged, no sound copy, not movable: a new game, nothing is saved
  BackupFailed,         // the last good copy could not be written
  SpeechUnavailable,    // the desktop cannot read lines out
};

struct Notice {
  NoticeKind kind = NoticeKind::SaveFailed;
  StorageFault fault = StorageFault::Other;  // why, for the kinds whose sentence says why
  std::string detail;  // the technical account (paths, the system's error), never translated
  std::string where;   // a file a player may look for (kept-aside copy, unreadable save)
};

// The protocol's name: save_failed, save_damaged, save_restored, save_unreadable, save_missing,
// save_trimmed, save_in_use, save_restored_unsaved, save_damaged_unsaved, backup_failed (and the
// desktop's
// speech_unavailable).
std::string_view noticeName(NoticeKind kind);
// The notice in the game's language index (0 ja, 1 en, 2 zh, 3 ko; others read as English).
std::string noticeText(const Notice& notice, int language);
std::string_view noticeCloseHint(int language);
// Every kind, for tests of the texts.
std::span<const NoticeKind> noticeKinds();

class NoticeBoard {
 public:
  // Queues a notice; the listener hears of it at once (the harness's event log).
  void post(Notice notice);
  const Notice* showing() const { return queue_.empty() ? nullptr : &queue_.front(); }
  // Closes the notice on show; the next one, if any, takes its place.
  void dismiss();
  // Changes since the last call (posted or dismissed), for front ends that send only changes.
  bool takeChanged();
  std::function<void(const Notice&)> listener;

 private:
  std::deque<Notice> queue_;
  bool changed_ = false;
};

}  // namespace knobless
