/*
 * Checks what the game keeps between launches: the exact JSON and cipher text in the store, the
 * typed access through AwesomePrefs, and the saving, reloading and resetting done by GameManager.
 * Relaunch stands for a new start of the program, so whatever is read after it must have come from
 * the store.
 */
#include "data/save/AwesomePrefs.h"
#include "data/save/GameManager.h"
#include "data/save/TripleDES.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "support/BareEngineTest.h"
#include "support/FakeBattle.h"

namespace df {
namespace {

using namespace testing;
using SavedStateTest = BareEngineTest;

TEST_F(SavedStateTest, TheStoredFormIsFixed) {
  const std::string userId = GameManager::Get().data.userId;
  EXPECT_THAT(userId, MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
  // The whole text is compared, so renaming, reordering or adding a field breaks this test, as it
  // would change the form in which existing saves are written.
  EXPECT_EQ(
      AwesomePrefs::GetString("PlayerData"),
      R"({"userId":")" + userId +
          R"(","achievements":[],"saveData":{"lastLabStage":-1,"lastClearedStage":-1,)"
          R"("energy":0,"equipmentDatas":[],"selfSays":[],"visitedNpcs":[],"visitedEquipments":[],"cutscenes":[],)"
          R"("timeScore":0.0,"playTime":0.0,"progress":0,"clearRecord":-1.0,"rankingRegistered":false,"rankingRecordKey":""}})");
  EXPECT_EQ(AwesomePrefs::GetString("Settings"),
            R"({"bgmOn":true,"fxOn":true,"fixController":false,"vibrate":true,"invisibleController":false})");
  EXPECT_EQ(complaints, "");

  // Stored names and values both depend on the key, so the comparison below holds for one key
  // alone. Opening the file through Prefs shows the enciphered form.
  if (TripleDES::key != "QUILTBARNE5") GTEST_SKIP() << "built with another pass phrase";
  EXPECT_EQ(Prefs(folder / "prefs.db").GetString("lhaqVG+h690="), "WGDHQFSbwIc=");
}

TEST_F(SavedStateTest, EncipheredValuesComeBackOrFailLoudly) {
  // Texts of 8 and 16 bytes fill whole cipher blocks, which is where padding mistakes show; the
  // Korean one takes 7 bytes for 3 characters.
  for (const char* text : {"", "8 bytes.", "sixteen letters.", "삐빅."}) {
    EXPECT_EQ(TripleDES::Decrypt(TripleDES::Encrypt(text)), text);
  }
  for (const char* text : {"", "=", "not Base64!", "QUJD", "AAAAAAAAAAA="}) {
    EXPECT_THROW(TripleDES::Decrypt(text), Error) << text;
  }
  AwesomePrefs::SetFloat("Ratio", 0.1f);
  EXPECT_EQ(AwesomePrefs::GetFloat("Ratio"), 0.1f);
  // A value of another type throws instead of being converted, whereas a deleted key quietly gives
  // -1.
  EXPECT_THROW(AwesomePrefs::GetInt("Ratio"), Error);
  AwesomePrefs::DeleteKey("Ratio");
  EXPECT_EQ(AwesomePrefs::GetInt("Ratio"), -1);
}

TEST_F(SavedStateTest, ASnapshotAndTheSettingsSurviveARelaunch) {
  FakeBattle& battle = FakeBattle::Install();
  battle.run = {
      .energy = 77, .lastClearedStageId = 112, .lastLabStageId = 110, .timeScore = 61.7f, .progress = 111};
  battle.owned = {{1002, 3, false}, {1000, 1, true}};
  GameManager& manager = GameManager::Get();
  // Quotes and Korean letters have to pass through the JSON and the cipher unchanged.
  manager.data.saveData.selfSays = {"\"여기\"는 어디지?"};
  manager.SaveData(false);
  manager.SaveData(true);
  manager.settings.bgmOn = false;
  manager.SaveSetting();
  // This is a copy, since the manager's own data is loaded anew after the relaunch.
  const PlayerData saved = manager.data;
  EXPECT_THAT(saved.saveData,
              FieldsAre(110, 112, 77, battle.owned, SizeIs(1), _, _, _, 61.7f, 0, 111, -1, false, ""));

  Relaunch();
  GameManager::Get().SaveData(true);  // Without a run there is nothing to copy.
  EXPECT_EQ(GameManager::Get().data, saved);
  EXPECT_FALSE(GameManager::Get().settings.bgmOn);
}

TEST_F(SavedStateTest, OnlyAVersionedStoreIsKept) {
  // Version 2 keeps its energy of 9, skips the unknown field and is set to 1. Version 0 starts
  // from defaults and the old file is set aside. The order matters: the damaged file would still
  // exist if 0 came first.
  for (const auto& [version, energy] : {std::pair{2, 9}, {0, 0}}) {
    AwesomePrefs::SetInt("Version", version);
    AwesomePrefs::SetString("PlayerData", R"({"unknown":1,"saveData":{"energy":9}})");
    Relaunch();
    EXPECT_EQ(GameManager::Get().data.saveData, (SaveData{.energy = energy}));
    EXPECT_EQ(AwesomePrefs::GetInt("Version"), 1);
    EXPECT_EQ(std::filesystem::exists(folder / "prefs.db.damaged-1"), version == 0);
  }
}

TEST_F(SavedStateTest, ResetBeginsANewPlayer) {
  FakeBattle& battle = FakeBattle::Install();
  battle.owned = {{1000, 1, true}};
  const std::string oldUser = GameManager::Get().data.userId;
  // A handle of its own lets the test see the node die after the manager has dropped its handle.
  const Handle<Node> audio = GameManager::Get().audioController = &Scene::CreateNode("Audio");
  GameManager::Get().AddAchievement(1);
  GameManager::Get().settings.vibrate = false;
  Prefs::Get().SetInt("Plain", 1);

  GameManager::Reset();
  EXPECT_FALSE(GameManager::Get().audioController);
  Step();
  EXPECT_FALSE(audio);
  EXPECT_THAT(battle.owned, IsEmpty());
  EXPECT_EQ(GameManager::Get().settings, Settings{});
  EXPECT_EQ(complaints, "");

  Relaunch();
  EXPECT_THAT(GameManager::Get().data, FieldsAre(Ne(oldUser), IsEmpty(), SaveData{}));
  // The reset also clears keys written straight to Prefs, not just the enciphered ones.
  EXPECT_FALSE(Prefs::Get().HasKey("Plain"));
}

}  // namespace
}  // namespace df
