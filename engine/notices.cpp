// The notices' texts as tables, one row per language (ja, en, zh, ko), and their queue.
#include "engine/notices.h"

#include <array>
#include <utility>

namespace knobless {

namespace {

using Row = std::array<std::string_view, 4>;

// Turns a notice into a line of text and queues notices for the front end. A text is put together
// from two tables: the sentence is found by the notice's kind, the reason by its storage fault,
// and the reason then fills the sentence's "{}". Both tables hold their texts in the same language
// order, so one index serves both. The board shows the front of its queue and keeps a flag that
// tells a front end when to send again.
struct FaultWords {
  StorageFault fault;
  // Used for every kind but SaveUnreadable, which takes the reading text. The two differ because a
  // fault can mean something else on the way in: a full disk explains a failed write, but a failed
  // read only says that reading failed.
  Row writing;
  Row reading;
};

// Each reason fits the "{}" of the sentences below.
constexpr FaultWords kFaults[] = {
    {StorageFault::NoPermission,
     {"書き込み権限がありません", "no permission to write where the game saves",
      "没有写入存档位置的权限", "저장 위치에 쓸 권한이 없음"},
     {"読み取り権限がありません", "no permission to read it", "没有读取权限", "읽기 권한이 없음"}},
    {StorageFault::DiskFull,
     {"空き容量が不足しています", "the disk is full", "存储空间已满", "저장 공간이 부족함"},
     {"読み込みに失敗しました", "reading failed", "读取失败", "읽기에 실패함"}},
    {StorageFault::ReadOnly,
     {"保存先が読み取り専用です", "the save folder is read-only", "存档位置是只读的",
      "저장 위치가 읽기 전용임"},
     {"読み込みに失敗しました", "reading failed", "读取失败", "읽기에 실패함"}},
    {StorageFault::IsFolder,
     {"保存先がフォルダーになっています", "the save path is a folder", "存档路径是一个文件夹",
      "저장 경로가 폴더임"},
     {"保存先がフォルダーになっています", "the save path is a folder", "存档路径是一个文件夹",
      "저장 경로가 폴더임"}},
    {StorageFault::NotAFile,
     {"保存先が通常のファイルではありません", "the save is not a plain file", "存档不是普通文件",
      "저장 파일이 일반 파일이 아님"},
     {"保存先が通常のファイルではありません", "the save is not a plain file", "存档不是普通文件",
      "저장 파일이 일반 파일이 아님"}},
    {StorageFault::DiskError,
     {"ディスクへの書き込みに失敗しました", "the disk reported an error", "磁盘写入出错",
      "디스크 오류가 발생함"},
     {"ディスクから読み取れませんでした", "the disk could not read it", "磁盘读取出错",
      "디스크에서 읽을 수 없음"}},
    {StorageFault::BrowserRefused,
     {"ブラウザーでデータの保存が許可されていません",
      "the browser does not let this page store data", "浏览器不允许此页面存储数据",
      "브라우저가 이 페이지의 데이터 저장을 허용하지 않음"},
     {"ブラウザーでデータの読み込みが許可されていません",
      "the browser does not let this page read its data", "浏览器不允许此页面读取存储的数据",
      "브라우저가 이 페이지의 데이터 읽기를 허용하지 않음"}},
    {StorageFault::BrowserFull,
     {"ブラウザーの保存領域がいっぱいです", "the browser's storage for this page is full",
      "浏览器为此页面提供的存储空间已满", "브라우저의 저장 공간이 가득 참"},
     {"読み込みに失敗しました", "reading failed", "读取失败", "읽기에 실패함"}},
    {StorageFault::Other,
     {"書き込みに失敗しました", "writing failed", "写入失败", "쓰기에 실패함"},
     {"読み込みに失敗しました", "reading failed", "读取失败", "읽기에 실패함"}},
};

// One kind of notice: its protocol name and its sentence. Sentences without "{}" are shown as they
// stand, whatever fault the notice carries.
struct Sentence {
  NoticeKind kind;
  std::string_view name;
  Row text;  // "{}" is the reason
};

// Searched by kind, so the order of rows matters in two places only: the first row answers for a
// kind that has none, and noticeKinds() lists the kinds in this order. A new kind needs a row
// here, or it takes the name and words of save_failed.
constexpr Sentence kSentences[] = {
    {NoticeKind::SaveFailed,
     "save_failed",
     {"進行状況を保存できません（{}）。ゲームはこのまま続けられます。",
      "Progress cannot be saved: {}. The game goes on.", "无法保存游戏进度：{}。游戏可以继续进行。",
      "진행 상황을 저장할 수 없습니다({}). 게임은 계속 진행됩니다."}},
    {NoticeKind::SaveDamaged,
     "save_damaged",
     {"セーブデータが壊れていて読み込めなかったため、別の名前で保管しました。新しいゲームを始めます"
      "。",
      "The saved game could not be read, so it was kept aside. A new game begins.",
      "存档已损坏，无法读取，已将其另行保存。现在开始新游戏。",
      "저장된 게임을 읽을 수 없어 따로 보관해 두었습니다. 새 게임을 시작합니다."}},
    {NoticeKind::SaveRestored,
     "save_restored",
     {"セーブデータが壊れていたため別の名前で保管し、前回正常に読み込めたときの控えから続けます。",
      "The saved game was damaged and was kept aside. The game continues from the last good "
      "copy.",
      "存档已损坏，已将其另行保存。游戏将从上一次完好的备份继续。",
      "저장된 게임이 손상되어 따로 보관해 두었습니다. 마지막으로 정상이던 백업에서 이어서 "
      "진행합니다."}},
    {NoticeKind::SaveUnreadable,
     "save_unreadable",
     {"セーブデータを開けません（{}）。データはそのまま残し、今回は進行状況を保存しません。",
      "The saved game cannot be opened: {}. It is left as it is, and this session will not be "
      "saved.",
      "无法打开存档：{}。存档保持原样，本次游戏进度不会保存。",
      "저장된 게임을 열 수 없습니다({}). 저장 데이터는 그대로 두며, 이번 진행 상황은 저장되지 "
      "않습니다."}},
    {NoticeKind::SaveMissing,
     "save_missing",
     {"セーブデータが見つからなかったため、前回正常に読み込めたときの控えから続けます。",
      "The saved game was missing, so the game continues from the last good copy.",
      "未找到存档，游戏将从上一次完好的备份继续。",
      "저장된 게임을 찾을 수 없어 마지막으로 정상이던 백업에서 이어서 진행합니다."}},
    {NoticeKind::SaveTrimmed,
     "save_trimmed",
     {"セーブデータに、このゲームでは使わず残しておくこともできないデータが含まれていたため、元のセ"
      "ーブ"
      "データを別の名前で保管しました。進行状況は引き継がれます。",
      "The saved game held data that this game does not use and cannot keep, so the whole save "
      "was kept aside as it was. Your progress carries on.",
      "存档中含有本游戏不使用且无法保留的数据，已将整个存档另行保存。游戏进度不受影响。",
      "저장된 게임에 이 게임이 쓰지 않고 보관할 수도 없는 데이터가 있어 저장 데이터 전체를 따로 "
      "보관해 "
      "두었습니다. 진행 상황은 그대로 이어집니다."}},
    {NoticeKind::SaveInUse,
     "save_in_use",
     {"ゲームはほかのウィンドウでも開かれているため、こちらでの進行状況は保存されません。もう一方の"
      "ウィンドウで遊ぶか、両方を閉じてからゲームを開き直してください。",
      "The game is already open in another window, so progress made here will not be saved. "
      "Play in the other window, or close both and open the game again.",
      "游戏已在另一个窗口中打开，此窗口中的进度不会保存。请在另一个窗口中继续，或关闭两个窗口后"
      "重新打开游戏。",
      "게임이 이미 다른 창에서 열려 있어 이 창에서의 진행 상황은 저장되지 않습니다. 다른 창에서 "
      "계속하거나, 두 창을 모두 닫은 뒤 게임을 다시 여세요."}},
    {NoticeKind::SaveRestoredUnsaved,
     "save_restored_unsaved",
     {"セーブデータが壊れていましたが、別の名前で保管できませんでした（{}"
      "）。前回正常に読み込めたとき"
      "の控えから続けます。壊れたデータはそのまま残し、今回は進行状況を保存しません。",
      "The saved game was damaged and could not be kept aside: {}. The game continues from the "
      "last good copy and leaves the damaged save as it is; this session will not be saved.",
      "存档已损坏，但无法另行保存：{}。游戏将从上一次完好的备份继续，损坏的存档保持原样，本次游戏"
      "进度不会保存。",
      "저장된 게임이 손상되었지만 따로 보관할 수 없었습니다({}). 마지막으로 정상이던 백업에서 "
      "이어서 진행하며, 손상된 데이터는 그대로 두고 이번 진행 상황은 저장하지 않습니다."}},
    {NoticeKind::SaveDamagedUnsaved,
     "save_damaged_unsaved",
     {"セーブデータが壊れていて読み込めず、別の名前で保管することもできませんでした（{}）。データは"
      "そのまま残して新しいゲームを始めますが、今回は進行状況を保存しません。",
      "The saved game could not be read, and it could not be kept aside: {}. It is left as it "
      "is; a new game begins, and this session will not be saved.",
      "存档已损坏，无法读取，也无法另行保存：{}。存档保持原样，现在开始新游戏，本次游戏进度不会"
      "保存。",
      "저장된 게임을 읽을 수 없고 따로 보관할 수도 없었습니다({}). 저장 데이터는 그대로 두고 새 "
      "게임을 시작하며, 이번 진행 상황은 저장하지 않습니다."}},
    {NoticeKind::BackupFailed,
     "backup_failed",
     {"セーブデータの控えを書き込めませんでした（{}）。ゲームはこのまま続けられます。",
      "The backup copy of the saved game could not be written: {}. The game goes on.",
      "无法写入存档的备份：{}。游戏可以继续进行。",
      "저장 데이터를 백업하지 못했습니다({}). 게임은 계속 진행됩니다."}},
    // Told once when the desktop was asked to speak and the speech service is missing or refuses.
    {NoticeKind::SpeechUnavailable,
     "speech_unavailable",
     {"読み上げ（speech-dispatcher）を使えないため、音声なしで続けます。",
      "Speech (speech-dispatcher) is not available, so the game goes on without it.",
      "无法使用语音朗读（speech-dispatcher），游戏将在无语音的情况下继续。",
      "음성 읽기(speech-dispatcher)를 사용할 수 없어 음성 없이 계속합니다."}},
};

constexpr Row kCloseHint = {"タップして閉じる", "Tap to close", "点击关闭", "탭하여 닫기"};

// Checks the index before it is used on a row, so an unknown language reads as English instead of
// running past the four texts.
std::size_t row(int language) {
  return language >= 0 && language < 4 ? static_cast<std::size_t>(language) : 1;
}

const Sentence& sentenceOf(NoticeKind kind) {
  for (const Sentence& s : kSentences)
    if (s.kind == kind) return s;
  // Keeps the returned reference valid for a kind without a row.
  return kSentences[0];
}

// Picks the reason in the language already checked by row(). A fault without a row gives an empty
// text, which leaves the sentence with nothing where its "{}" stood.
std::string_view reasonOf(const Notice& n, std::size_t language) {
  for (const FaultWords& f : kFaults)
    if (f.fault == n.fault)
      return (n.kind == NoticeKind::SaveUnreadable ? f.reading : f.writing)[language];
  return {};
}

}  // namespace

std::string_view noticeName(NoticeKind kind) {
  return sentenceOf(kind).name;
}

// Builds the text on each call, so a notice still in the queue follows a change of language. For
// SaveFailed with DiskFull in English it gives "Progress cannot be saved: the disk is full. The
// game goes on."; SaveUnreadable with the same fault says "reading failed" instead. The notice's
// detail is left out, as it is never translated.
std::string noticeText(const Notice& notice, int language) {
  const std::size_t lang = row(language);
  std::string text(sentenceOf(notice.kind).text[lang]);
  // Replaces the first "{}" only, so a sentence can name its reason once.
  if (const auto at = text.find("{}"); at != std::string::npos)
    text.replace(at, 2, reasonOf(notice, lang));
  // The file goes on a line of its own, after the sentence, and needs no translation.
  if (!notice.where.empty()) text += "\n" + notice.where;
  return text;
}

std::span<const NoticeKind> noticeKinds() {
  // Built from the table on the first call, so the list cannot drift from the sentences. It is
  // static because the span returned only points at it and must stay valid after the call.
  static const auto kinds = [] {
    std::array<NoticeKind, std::size(kSentences)> k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = kSentences[i].kind;
    return k;
  }();
  return kinds;
}

std::string_view noticeCloseHint(int language) {
  return kCloseHint[row(language)];
}

void NoticeBoard::post(Notice notice) {
  // The listener runs before the move below, which may leave the notice's strings empty.
  if (listener) listener(notice);
  // Joins at the back, so a notice already on show stays until it is dismissed, and a pointer from
  // showing() stays valid.
  queue_.push_back(std::move(notice));
  changed_ = true;
}

void NoticeBoard::dismiss() {
  // With nothing on show the flag is left alone, so a stray tap does not make a front end send
  // again.
  if (queue_.empty()) return;
  // Ends the life of the notice showing() pointed at; ask again for the next one.
  queue_.pop_front();
  changed_ = true;
}

bool NoticeBoard::takeChanged() {
  // Reads and clears in one step, so several changes between two calls are reported once.
  return std::exchange(changed_, false);
}

}  // namespace knobless
