#pragma once

#include "online/RankingService.h"
#include "online/screens/OnlinePanel.h"

namespace df {

class RankingRegisterPanel;
class Text;
class UITableView;

/// One row of the ranking.
class RankingItem : public Component {
 public:
  Handle<Text> numText;
  Handle<Text> nameText;
  Handle<Text> scoreText;

  /// A negative rank shows as a dash.
  void Set(int num, const std::string& name, float score);

  void Describe(Fields& fields) override;
};

/// The list of the best clear times, with the player's own below it.
class RankingPanel : public OnlinePanel {
 public:
  Handle<Node> box;
  Handle<Node> connectBox;
  /// Shown in the list's place after the service or a read has failed.
  Handle<Node> notConnectedBox;
  Handle<UITableView> tableView;
  Handle<RankingItem> myRankingItem;
  Handle<Node> myRankingNotExist;
  /// Stands in the list's place while nobody has a record, and the note below it then stays hidden.
  Handle<Node> emptyBoardNote;
  Handle<Node> registerRetryButton;
  Handle<Text> registerRetryText;
  Handle<RankingRegisterPanel> rankingRegisterPanel;

  void Show();
  void OnClickRegisterRetry();

  void Describe(Fields& fields) override;

 private:
  /// Starts the service if need be, and reads the list.
  void Connect();
  void ReloadRanking();
  void Fill(Ranking ranking);
  void FindMyRanking();
  void SetConnected(bool v);
  /// After a failed start or read, both are tried again a little later, for as long as the panel stays open.
  void ShowNotConnected();
  void ShowMyRanking(bool v);

  Ranking _ranking;
};

}  // namespace df
