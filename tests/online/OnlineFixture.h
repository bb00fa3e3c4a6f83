#pragma once

#include <gtest/gtest.h>

#include <future>

#include "data/save/GameManager.h"
#include "engine/base/Enum.h"
#include "online/Environment.h"
#include "online/FirebaseManager.h"
#include "online/LoopbackDatabase.h"
#include "online/database/Database.h"
#include "support/Harness.h"

namespace df {

enum class Store { Embedded, Hosted };

/// A game pointed at one of the two backends, and a second client of the same records: another player's.
class OnlineFixture : public testing::Test {
 public:
  explicit OnlineFixture(Store store) {
    if (store == Store::Hosted) {
      setenv(Environment::kDatabaseUrl, server.url().c_str(), 1);
      setenv(Environment::kDatabaseToken, LoopbackDatabase::kToken, 1);
    }
    others = Database::ChooseBackend();
  }

  /// A player's id, as long as the game's own: "id-" and the name's ASCII, filled out or cut to 36
  /// characters.
  static std::string IdOf(const std::string& name) {
    std::string id = "id-";
    std::ranges::copy_if(name, std::back_inserter(id), [](unsigned char c) { return c < 0x80; });
    return (id + std::string(36, '-')).substr(0, 36);
  }

  /// A record as the game writes it, for another player.
  static Json RecordOf(const std::string& name, const Json& score) {
    return {{"user_id", IdOf(name)},       {"username", name},   {"score", score},
            {"timestamp", 63'900'000'000}, {"version", "1.0.0"}, {"platform", "Linux"},
            {"key", std::string(32, 'f')}};
  }

  /// Any test's own save, which keeps the key of the player's record.
  static SaveData& save() { return GameManager::Get().data.saveData; }

 protected:
  std::string AddRecord(const std::string& name, const Json& score) {
    return others->Push("ranking", RecordOf(name, score), {});
  }

  Snapshot Stored(const std::string& collection = "ranking") { return others->Read({collection}, {}); }

  /// Steps the game, giving its worker threads real time, until `done` holds.
  [[nodiscard]] bool Eventually(const std::function<bool()>& done) {
    constexpr int kPatience = 15000;
    for (int i = 0; i < kPatience && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      game.Step();
    }
    return done();
  }

  /// Makes a call and waits for its answer.
  template <class Answer, class Call>
  static Answer Await(Call call) {
    const auto promise = std::make_shared<std::promise<Answer>>();
    call([promise](Answer answer) { promise->set_value(std::move(answer)); });
    return promise->get_future().get();
  }

  /// Starts the service, and tells whether it connected.
  static bool Connect() {
    return Await<bool>([](auto answer) { FirebaseManager::Instance().Init(answer); });
  }

  LoopbackDatabase server;
  Harness game;
  std::unique_ptr<Backend> others;
};

/// For cases that must hold on both backends.
class EitherStore : public testing::WithParamInterface<Store>, public OnlineFixture {
 public:
  static auto Both() { return testing::Values(Store::Embedded, Store::Hosted); }
  static std::string NameOf(const testing::TestParamInfo<Store>& info) {
    return std::string(EnumName(info.param));
  }

 protected:
  EitherStore() : OnlineFixture(GetParam()) {}
};

class HostedStore : public OnlineFixture {
 protected:
  HostedStore() : OnlineFixture(Store::Hosted) {}
};

class EmbeddedStore : public OnlineFixture {
 protected:
  EmbeddedStore() : OnlineFixture(Store::Embedded) {}
};

}  // namespace df
