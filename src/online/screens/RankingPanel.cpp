/*
 * Shows the ranking in steps that each wait for an online answer: Connect starts the service,
 * ReloadRanking reads the list, Fill shows it, and FindMyRanking looks up the player's own record.
 * A failed start or list read leads to ShowNotConnected, which begins again at Connect after a
 * while. The answers pass through Answer, so those of an earlier opening change nothing. What
 * stands in the place of the own row is decided in ShowMyRanking, from the box, the rows and the
 * save.
 */
#include "online/screens/RankingPanel.h"

#include "core/text/LocalizedText.h"
#include "core/text/Localizer.h"
#include "core/widgets/UITableView.h"
#include "data/save/GameManager.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "online/screens/RankingRegisterPanel.h"

namespace df {
namespace {

constexpr std::string_view kNobodyYet = "아직 기록이 없습니다. 끝까지 내려가 보세요!";
constexpr std::string_view kBeTheFirst = "아직 등록된 기록이 없습니다. 첫 기록을 올려 보세요!";

const SaveData& save() {
  return GameManager::Get().data.saveData;
}

// A clearRecord of zero means that there is no clear to enter. The save is read anew at each call,
// so the result changes as soon as the registration is saved.
bool HasUnregisteredRecord() {
  return save().clearRecord > 0 && !save().rankingRegistered;
}

}  // namespace

void RankingItem::Describe(Fields& fields) {
  fields("numText", numText);
  fields("nameText", nameText);
  fields("scoreText", scoreText);
}

void RankingItem::Set(int num, const std::string& name, float score) {
  numText->text = num < 0 ? "-" : fmt::format(fmt::runtime(LocalizerUtility::L("{0}위")), num);
  nameText->text = AsOneLine(name);
  scoreText->text = FormatClearTime(score);
}

void RankingPanel::Describe(Fields& fields) {
  OnlinePanel::Describe(fields);
  fields("box", box);
  fields("connectBox", connectBox);
  fields("notConnectedBox", notConnectedBox);
  fields("tableView", tableView);
  fields("myRankingItem", myRankingItem);
  fields("myRankingNotExist", myRankingNotExist);
  fields("emptyBoardNote", emptyBoardNote);
  fields("registerRetryButton", registerRetryButton);
  fields("registerRetryText", registerRetryText);
  fields("rankingRegisterPanel", rankingRegisterPanel);
  fields.Operation("OnClickRegisterRetry", &RankingPanel::OnClickRegisterRetry);
}

void RankingPanel::Show() {
  // This hides the box, which ShowMyRanking reads: rows left from an earlier opening, or none at
  // all, then do not count as an empty board.
  SetConnected(false);
  ShowMyRanking(false);
  FadeIn();
  // Has to come after FadeIn, which raises the opening count. An answer asked for before it would
  // carry the old count and be dropped.
  Connect();

  registerRetryText->text = fmt::format(
      "{}\n<size=20>({})</size>", LocalizerUtility::L("랭킹 등록 재시도"),
      fmt::format(fmt::runtime(LocalizerUtility::L("기록: {0}")), FormatClearTime(save().clearRecord)));
}

void RankingPanel::OnClickRegisterRetry() {
  // Checked again at the click, since the button's state dates from the last ShowMyRanking.
  if (!HasUnregisteredRecord()) return;
  CloseThen(Owned([this] { rankingRegisterPanel->Show(save().clearRecord); }));
}

void RankingPanel::Connect() {
  FirebaseManager::Instance().Init(
      Answer([this](bool connected) { connected ? ReloadRanking() : ShowNotConnected(); }));
}

void RankingPanel::ReloadRanking() {
  // Until a new list arrives, the rank from the earlier one no longer holds.
  _ranking.ownRank = -1;
  FirebaseManager::Instance().GetRanking(Answer([this](Ranking ranking) { Fill(std::move(ranking)); }),
                                         Answer([this] { ShowNotConnected(); }));
}

void RankingPanel::Fill(Ranking ranking) {
  // Stored first, because ShowMyRanking and the table's row callback both read _ranking instead of
  // the argument.
  _ranking = std::move(ranking);
  // The box must be active before ShowMyRanking runs, or an empty list would not bring up the note
  // for an empty board.
  SetConnected(true);
  ShowMyRanking(false);
  tableView->Initialize(static_cast<int>(_ranking.rows.size()), Owned([this](int index, Node& item) {
                          const auto& row = _ranking.rows.at(index);
                          item.Require<RankingItem>().Set(row.rank, row.name, row.score);
                        }));
  FindMyRanking();
}

void RankingPanel::FindMyRanking() {
  // Until the answer comes, neither the player's row nor the note that there is none.
  myRankingNotExist->SetActive(false);
  // The list is already on screen here, and a failure leaves it there: only the own row and its
  // note stay hidden, without a retry.
  FirebaseManager::Instance().FindMyScore(Answer([this](const OwnRecord& mine) {
                                            if (mine.exists)
                                              myRankingItem->Set(_ranking.ownRank, mine.name, mine.score);
                                            ShowMyRanking(mine.exists);
                                          }),
                                          // Whether the player has a record is then not known.
                                          Answer([this] { myRankingNotExist->SetActive(false); }));
}

void RankingPanel::SetConnected(bool v) {
  box->SetActive(v);
  connectBox->SetActive(!v);
  notConnectedBox->SetActive(false);
}

void RankingPanel::ShowNotConnected() {
  box->SetActive(false);
  connectBox->SetActive(false);
  notConnectedBox->SetActive(true);
  // Starts over from Connect and not from the failed read, as the two kinds of failure both end
  // here.
  RetryLater(Owned([this] { Connect(); }));
}

// A player whose clear is yet to be entered is offered that in the place of the own row, and is never told to
// go and reach the end. Looking for the own record may find that a time registered long ago is not there, and
// so it is offered again.
void RankingPanel::ShowMyRanking(bool v) {
  // An empty list says that nobody has a record only while the box is shown; before that it has
  // merely not been read.
  const bool nobody = box->active() && _ranking.rows.empty();
  const bool offered = HasUnregisteredRecord();
  registerRetryButton->SetActive(offered);
  myRankingItem->node().SetActive(v && !offered);
  // At most one of the three shows. With an unregistered clear it is the button, whatever v is;
  // otherwise the row when v is true, and this note when v is false and the board has rows. On an
  // empty board emptyBoardNote speaks instead.
  myRankingNotExist->SetActive(!v && !nobody && !offered);
  // The note may be left unset; the rest of the panel works without it.
  if (!emptyBoardNote) return;
  auto& note = emptyBoardNote->Require<LocalizedText>();
  // The Korean sentence itself serves as the key of the localized text.
  note.key = offered ? kBeTheFirst : kNobodyYet;
  note.Refresh();
  emptyBoardNote->SetActive(nobody);
}

}  // namespace df
