// speech-dispatcher through libspeechd, and the accessibility bus through libdbus. Both are
// asked after the first frame is on screen, and a missing service only makes the game silent.
#include "frontends/desktop/speech.h"

#include <dbus/dbus.h>
#include <speech-dispatcher/libspeechd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace knobless {

namespace {

// Speaks text through speech-dispatcher and asks the accessibility bus whether a screen reader is
// on. A speaker must be opened before say has an effect; without a connection say returns
// silently. This counter is shared by all speakers in the process and is atomic because
// libspeechd's threaded mode reports finished messages from a thread of its own.
std::atomic<int> finishedLines{0};

void lineFinished(std::size_t, std::size_t, SPDNotificationType) {
  ++finishedLines;
}

class SpeechDispatcherSpeaker : public Speaker {
 public:
  ~SpeechDispatcherSpeaker() override {
    if (connection_) spd_close(connection_);
  }

  bool open() override {
    char* error = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&error);
    std::free(error);
    // Cleared after the free, so that the second free below cannot release the same string again
    // if spd_open2 leaves the pointer alone.
    error = nullptr;
    if (!address) return false;
    connection_ = spd_open2("knobless", "main", nullptr, SPD_MODE_THREADED, address, 1, &error);
    SPDConnectionAddress__free(address);
    std::free(error);
    if (!connection_) return false;
    // Set before notifications are turned on, so the first end event already finds its callback.
    connection_->callback_end = lineFinished;
    spd_set_notification_on(connection_, SPD_END);
    return true;
  }

  void say(std::string_view text, std::string_view language, SpeechKind kind) override {
    if (!connection_ || text.empty()) return;
    if (language != language_) {
      // Copied because a string_view need not end in a null, which the C call requires. The copy
      // also spares a request when the language has not changed.
      language_ = std::string(language);
      spd_set_language(connection_, language_.c_str());
    }
    // A new focus cuts the last one short; the game's lines and notices wait their turn.
    const SPDPriority priority = kind == SpeechKind::Notice ? SPD_IMPORTANT
                                 : kind == SpeechKind::Line ? SPD_MESSAGE
                                                            : SPD_TEXT;
    // Must precede spd_say, or it would discard the new text as well.
    if (kind == SpeechKind::Focus) spd_cancel(connection_);
    spd_say(connection_, priority, std::string(text).c_str());
  }

 private:
  SPDConnection* connection_ = nullptr;
  std::string language_;
};

}  // namespace

std::unique_ptr<Speaker> makeSpeechDispatcherSpeaker() {
  return std::make_unique<SpeechDispatcherSpeaker>();
}

int speechDispatcherLinesFinished() {
  return finishedLines.load();
}

bool screenReaderRunning() {
  // Without an address libdbus would try to start a bus of its own.
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!bus) {
    dbus_error_free(&error);
    return false;
  }
  // libdbus ends the process by default when a bus connection drops.
  dbus_connection_set_exit_on_disconnect(bus, false);
  bool running = false;
  DBusMessage* ask = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                  "org.freedesktop.DBus.Properties", "Get");
  const char* interface = "org.a11y.Status";
  const char* property = "ScreenReaderEnabled";
  if (ask && dbus_message_append_args(ask, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                      &property, DBUS_TYPE_INVALID)) {
    // The call blocks its caller, so this bounds the wait. A timeout or an error gives no reply,
    // which counts as no screen reader.
    constexpr int kTimeoutMs = 300;
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, ask, kTimeoutMs, &error);
    DBusMessageIter it, value;
    if (reply && dbus_message_iter_init(reply, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
      dbus_message_iter_recurse(&it, &value);
      if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_BOOLEAN) {
        // libdbus writes a full dbus_bool_t, which is wider than a C++ bool, so the value cannot
        // be read straight into running.
        dbus_bool_t enabled = false;
        dbus_message_iter_get_basic(&value, &enabled);
        running = enabled;
      }
    }
    if (reply) dbus_message_unref(reply);
  }
  if (ask) dbus_message_unref(ask);
  dbus_error_free(&error);
  // A private connection has to be closed before its last reference is dropped.
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return running;
}

}  // namespace knobless
