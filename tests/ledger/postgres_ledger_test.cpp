#include "ledger/postgres_ledger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "ledger/ledger_copy.h"
#include "ledger/ledger_settings.h"
#include "ledger/sqlite_ledger.h"
#include "ledger_tool.h"
#include "support/postgres_test.h"
#include "support/scratch_directory.h"

namespace torvane::test {
namespace {

LedgerClaim Claim(std::string carrierId, std::string station = "line-1") {
  LedgerClaim claim;
  claim.carrierId = std::move(carrierId);
  claim.setName = "Demo";
  claim.source = {LedgerSourceKind::DecimalCounter, "5", "", 0};
  claim.station = std::move(station);
  return claim;
}

class PostgresLedgerTest : public PostgresTest {
 protected:
  std::unique_ptr<PostgresLedger> OpenOrFail(const std::string& connectionString,
                                             std::string station = {}) const {
    auto opened = PostgresLedger::Open(connectionString, std::move(station));
    EXPECT_TRUE(opened.ok()) << opened.error;
    return std::move(opened.value);
  }
};

TEST_F(PostgresLedgerTest, RowsKeepEveryByteAndFieldAndTheRefusalNamesTheHolder) {
  auto ledger = OpenOrFail(database);
  LedgerClaim first = Claim(std::string("FOUP\0\xFC\x01", 7));
  first.uid = "E0040100";
  first.setName = "Prüfset";
  first.source = {LedgerSourceKind::CsvFile, "", "/w/ids.csv", 7};
  const auto granted = ledger->Reserve(first);
  ASSERT_TRUE(granted.ok()) << granted.error;
  EXPECT_TRUE(granted.value.granted);

  auto other = OpenOrFail(database);
  const auto refused = other->Reserve(Claim(first.carrierId, "line-2"));
  ASSERT_TRUE(refused.ok()) << refused.error;
  EXPECT_FALSE(refused.value.granted);
  EXPECT_EQ(static_cast<const LedgerClaim&>(refused.value.row), first);
  EXPECT_EQ(refused.value.row.station, "line-1");
  EXPECT_EQ(refused.value.row.reservedAt, granted.value.row.reservedAt);

  ASSERT_TRUE(other->MarkProgrammed(first.carrierId, "").ok());
  EXPECT_EQ(ledger->LookUp(first.carrierId).value->state, LedgerState::Programmed);
  LedgerQuery ofSet;
  ofSet.setName = "Prüfset";
  EXPECT_EQ(ledger->List(ofSet).value.size(), 1u);
}

TEST_F(PostgresLedgerTest, TwoStationsRacingForTheSameIdsGetEachOnce) {
  constexpr int kIds = 200;
  std::map<std::string, std::vector<std::string>> grantedTo;
  std::vector<std::string> errors;
  std::mutex guard;
  const auto station = [&](const std::string& name, const std::string& rival) {
    auto opened = PostgresLedger::Open(database);
    for (int i = 0; opened.ok() && i < kIds; ++i) {
      const auto reserved = opened.value->Reserve(Claim(std::to_string(i), name));
      std::lock_guard lock(guard);
      if (!reserved.ok())
        errors.push_back(reserved.error);
      else if (reserved.value.granted)
        grantedTo[std::to_string(i)].push_back(name);
      else if (reserved.value.row.station != rival)
        errors.push_back("refused by " + reserved.value.row.station);
    }
    if (!opened.ok()) errors.push_back(opened.error);
  };
  std::thread one(station, "one", "two");
  std::thread two(station, "two", "one");
  one.join();
  two.join();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(grantedTo.size(), static_cast<std::size_t>(kIds));
  for (const auto& [id, stations] : grantedTo) EXPECT_EQ(stations.size(), 1u) << id;
}

TEST_F(PostgresLedgerTest, TablesComeOnlyFromInitAndAnotherVersionIsRefused) {
  const Result<std::string> bare = server->CreateDatabase();
  ASSERT_TRUE(bare.ok()) << bare.error;
  const std::string fresh = server->ConnectionString(bare.value);
  const auto before = OpenOrFail(fresh)->Reserve(Claim("A1"));
  ASSERT_FALSE(before.ok());
  EXPECT_NE(before.error.find("torvane-ledger init"), std::string::npos) << before.error;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunLedgerTool({"init", fresh}, ".", out, err), 0) << err.str();
  ASSERT_TRUE(OpenOrFail(fresh)->Reserve(Claim("A1")).value.granted);

  struct Case {
    int version;
    std::string expectedText;
  };
  for (const Case& c : {Case{99, "version 99, newer"}, Case{1, "version 1, older"}}) {
    Sql("UPDATE schema_version SET version = " + std::to_string(c.version));
    const auto refused = OpenOrFail(database)->Reserve(Claim("A2"));
    ASSERT_FALSE(refused.ok()) << c.version;
    EXPECT_NE(refused.error.find(c.expectedText), std::string::npos) << refused.error;
  }
  Sql("UPDATE schema_version SET version = " + std::to_string(PostgresLedger::kSchemaVersion));
  EXPECT_TRUE(OpenOrFail(database)->Reserve(Claim("A2")).value.granted);
}

// The set-up the README gives a fab's DBA: a station's role reads and adds rows
// and changes only a row's state, UID and time, never its key or its station.
TEST_F(PostgresLedgerTest, AStationRoleHasOnlyTheRightsTheReadmeGrants) {
  Sql("CREATE ROLE line_user LOGIN;"
      "GRANT SELECT, INSERT ON carrier_ids TO line_user;"
      "GRANT UPDATE (state, uid, changed_at) ON carrier_ids TO line_user;"
      "GRANT SELECT ON schema_version, ledger_identity TO line_user;");
  const std::string asStation = server->ConnectionString(databaseName, "line_user");
  auto station = OpenOrFail(asStation);
  ASSERT_TRUE(station->Reserve(Claim("A1")).value.granted);
  ASSERT_TRUE(station->MarkSpent("A1", "E004").ok());
  ASSERT_TRUE(station->Reserve(Claim("A2")).value.granted);
  ASSERT_TRUE(station->MarkProgrammed("A2", "E005").ok());
  const Status noRewriteRight = station->NoteRewrite(Claim("A1"));
  EXPECT_NE(noRewriteRight.error.find("permission denied for table rewrites"), std::string::npos)
      << noRewriteRight.error;
  Sql("GRANT SELECT, INSERT ON rewrites TO line_user;"
      "GRANT USAGE ON SEQUENCE rewrites_id_seq TO line_user;");
  const Status noted = station->NoteRewrite(Claim("A1"));
  EXPECT_TRUE(noted.ok()) << noted.error;

  PostgresConnection direct(asStation);
  ASSERT_TRUE(direct.Open().ok());
  struct Forbidden {
    const char* sql;
    const char* refusal;
  };
  for (const Forbidden& f : {
           Forbidden{"UPDATE carrier_ids SET carrier_id = 'A3'::bytea WHERE carrier_id = "
                     "'A2'::bytea",
                     "permission denied for table carrier_ids"},
           Forbidden{"UPDATE carrier_ids SET station = 'line-9'",
                     "permission denied for table carrier_ids"},
           Forbidden{"DELETE FROM carrier_ids", "permission denied for table carrier_ids"},
           Forbidden{"DROP TABLE carrier_ids", "must be owner of table carrier_ids"},
           Forbidden{"CREATE TABLE extra (x int)", "permission denied for schema public"},
       }) {
    const Status refused = direct.Execute(f.sql);
    EXPECT_NE(refused.error.find(f.refusal), std::string::npos) << f.sql << ": " << refused.error;
  }
  const LedgerRow kept = *OpenOrFail(database)->LookUp("A2").value;
  EXPECT_EQ(kept.station, "line-1");
  EXPECT_EQ(kept.state, LedgerState::Programmed);
}

// A station's name is held for its session: another with the same name is
// refused until the first has gone, and a database that is no longer the ledger
// the store first met is refused too.
TEST_F(PostgresLedgerTest, OneSessionPerStationNameAndOneLedgerPerStore) {
  auto first = OpenOrFail(database, "bay-1");
  ASSERT_TRUE(first->Reserve(Claim("A1", "bay-1")).ok());
  auto twin = OpenOrFail(database, "bay-1");
  const auto refused = twin->Reserve(Claim("A2", "bay-1"));
  ASSERT_FALSE(refused.ok());
  for (const char* text : {"another station named \"bay-1\"", "station="})
    EXPECT_NE(refused.error.find(text), std::string::npos) << refused.error;
  EXPECT_TRUE(OpenOrFail(database, "bay-2")->Reserve(Claim("A3", "bay-2")).value.granted);
  first.reset();
  // The server lets go of the name when the first session's backend has ended.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  Result<Reservation> afterwards = twin->Reserve(Claim("A2", "bay-1"));
  while (!afterwards.ok() && std::chrono::steady_clock::now() < deadline)
    afterwards = twin->Reserve(Claim("A2", "bay-1"));
  ASSERT_TRUE(afterwards.ok()) << afterwards.error;

  Sql("UPDATE ledger_identity SET id = 'restored elsewhere';"
      "SELECT pg_terminate_backend(pid, 20000) FROM pg_stat_activity"
      " WHERE application_name = 'torvane'");
  const auto replaced = twin->Reserve(Claim("A4", "bay-1"));
  ASSERT_FALSE(replaced.ok());
  EXPECT_NE(replaced.error.find("another ledger"), std::string::npos) << replaced.error;
}

TEST_F(PostgresLedgerTest, AStoppedServerIsReportedAndTheSameLedgerGoesOnAfterItsRestart) {
  auto ledger = OpenOrFail(database);
  ASSERT_TRUE(ledger->Reserve(Claim("A1")).value.granted);

  ASSERT_TRUE(server->Stop().ok());
  const auto down = ledger->Reserve(Claim("A2"));
  const Status startedAgain = server->Start();
  ASSERT_TRUE(startedAgain.ok()) << startedAgain.error;
  ASSERT_FALSE(down.ok());
  EXPECT_NE(down.error.find("Connection refused"), std::string::npos) << down.error;
  EXPECT_NE(down.error.find("Start the database server"), std::string::npos) << down.error;

  const auto back = ledger->Reserve(Claim("A2"));
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_TRUE(back.value.granted);
  EXPECT_FALSE(ledger->Reserve(Claim("A1")).value.granted);
}

TEST_F(PostgresLedgerTest, ASessionEndedWhileIdleIsReplacedBeforeTheNextCall) {
  auto ledger = OpenOrFail(database);
  ASSERT_TRUE(ledger->Reserve(Claim("A1")).ok());
  // Waits (with a deadline) until the session has ended.
  Sql("SELECT pg_terminate_backend(pid, 20000) FROM pg_stat_activity"
      " WHERE application_name = 'torvane'");
  const auto next = ledger->Reserve(Claim("A2"));
  ASSERT_TRUE(next.ok()) << next.error;
  EXPECT_TRUE(next.value.granted);
}

// Every way of naming the server reaches it, and none leaves a file behind.
TEST_F(PostgresLedgerTest, AConnectionInTheSettingsChoosesTheServerOverAFile) {
  // "postgresql://USER@localhost:PORT/DB" as keywords and values.
  const std::size_t at = database.find('@');
  const std::size_t colon = database.find(':', at);
  const std::size_t slash = database.find('/', colon);
  const std::string keywords =
      "host=localhost port=" + database.substr(colon + 1, slash - colon - 1) +
      " user=" + database.substr(13, at - 13) + " dbname=" + database.substr(slash + 1);
  const std::vector<std::string> forms = {database, "PostgreSQL" + database.substr(10),
                                          "POSTGRES" + database.substr(10), keywords};
  ScratchDirectory workingDirectory;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const auto opened = OpenCarrierIdLedger({forms[i], "line-1"}, workingDirectory.path());
    ASSERT_TRUE(opened.ok()) << forms[i] << ": " << opened.error;
    const auto reserved = opened.value->Reserve(Claim("A" + std::to_string(i)));
    ASSERT_TRUE(reserved.ok()) << forms[i] << ": " << reserved.error;
    EXPECT_TRUE(reserved.value.granted) << forms[i];
  }
  EXPECT_EQ(OpenOrFail(database)->List({}).value.size(), forms.size());
  EXPECT_TRUE(std::filesystem::is_empty(workingDirectory.path()));
}

TEST_F(PostgresLedgerTest, CopyingAStationsLedgerKeepsItsRowsAndReportsIdsHeldOnBothSides) {
  auto own = SqliteLedger::Open(":memory:");
  ASSERT_TRUE(own.ok()) << own.error;
  CarrierIdLedger& station = *own.value;
  for (const char* id : {"A1", "A2", "A3"}) ASSERT_TRUE(station.Reserve(Claim(id, "bay-7")).ok());
  ASSERT_TRUE(station.MarkProgrammed("A1", "E0040001").ok());
  ASSERT_TRUE(station.MarkSpent("A2", "").ok());
  ASSERT_TRUE(station.NoteRewrite(Claim("FIX", "bay-7")).ok());
  auto shared = OpenOrFail(database);
  ASSERT_TRUE(shared->Reserve(Claim("A3", "bay-1")).value.granted);

  const auto first = CopyLedgerInto(station, *shared);
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(first.value.copied, 2u);
  EXPECT_EQ(first.value.rewritesCopied, 1u);
  ASSERT_EQ(first.value.conflicts.size(), 1u);
  EXPECT_EQ(first.value.conflicts[0].station.station, "bay-7");
  EXPECT_EQ(first.value.conflicts[0].shared.station, "bay-1");
  EXPECT_EQ(shared->LookUp("A3").value->station, "bay-1");
  const LedgerRow copied = *shared->LookUp("A1").value;
  const LedgerRow original = *station.LookUp("A1").value;
  EXPECT_EQ(static_cast<const LedgerClaim&>(copied), static_cast<const LedgerClaim&>(original));
  EXPECT_EQ(copied.state, LedgerState::Programmed);
  EXPECT_EQ(copied.reservedAt, original.reservedAt);
  EXPECT_EQ(copied.changedAt, original.changedAt);

  const auto again = CopyLedgerInto(station, *shared);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.value.copied, 0u);
  EXPECT_EQ(again.value.alreadyThere, 2u);
  EXPECT_EQ(again.value.rewritesCopied, 0u);
  EXPECT_EQ(again.value.conflicts.size(), 1u);
}

TEST_F(PostgresLedgerTest, TheLedgerProgramCopiesAStationFileInAndLooksIdsUpOnTheServer) {
  ScratchDirectory folder;
  {
    auto own = SqliteLedger::Open(folder.File("Torvane.ledger"));
    ASSERT_TRUE(own.ok()) << own.error;
    for (const char* id : {"A1", "A2"}) ASSERT_TRUE(own.value->Reserve(Claim(id, "bay-7")).ok());
  }
  ASSERT_TRUE(OpenOrFail(database)->Reserve(Claim("A2", "bay-1")).value.granted);

  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(
      RunLedgerTool({"--database", "Torvane.ledger", "copy-to", database}, folder.path(), out, err),
      1)
      << err.str();
  EXPECT_NE(out.str().find("1 rows copied"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("held by both"), std::string::npos) << out.str();

  std::ostringstream found;
  EXPECT_EQ(RunLedgerTool({"--database", database, "id", "A1"}, folder.path(), found, err), 0)
      << err.str();
  EXPECT_NE(found.str().find("station \"bay-7\""), std::string::npos) << found.str();
}

TEST(PostgresLedgerOpen, RefusesUnreadableStringsAndPasswords) {
  struct Case {
    std::string connectionString;
    std::string expectedText;
  };
  const std::vector<Case> cases = {
      {"postgresql://line@db.fab/ledger?colour=blue", "invalid URI query parameter"},
      {"postgresql://line:secret@db.fab/ledger", "~/.pgpass"},
      {"host=db.fab password=secret dbname=ledger", "PGPASSWORD"},
  };
  for (const Case& c : cases) {
    const auto opened = PostgresLedger::Open(c.connectionString);
    ASSERT_FALSE(opened.ok()) << c.connectionString;
    EXPECT_NE(opened.error.find(c.expectedText), std::string::npos) << opened.error;
    EXPECT_EQ(opened.error.find("secret"), std::string::npos) << opened.error;
  }
}

}  // namespace
}  // namespace torvane::test
