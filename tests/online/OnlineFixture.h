#pragma once

#include <gtest/gtest.h>

#include <future>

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
 protected:
  explicit OnlineFixture(Store store) {
    if (store == Store::Hosted) {
      setenv(Environment::kDatabaseUrl, server.url().c_str(), 1);
      setenv(Environment::kDatabaseToken, LoopbackDatabase::kToken, 1);
    }
    others = Database::ChooseBackend();
  }

  std::string AddRecord(const std::string& name, const Json& score) {
    return others->Push("ranking", {{"user_id", "id-" + name}, {"username", name}, {"score", score}}, {});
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
