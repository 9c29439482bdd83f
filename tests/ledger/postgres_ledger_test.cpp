#include "ledger/postgres_ledger.h"

#include <gtest/gtest.h>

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
  std::unique_ptr<PostgresLedger> OpenOrFail(const std::string& connectionString) const {
    auto opened = PostgresLedger::Open(connectionString);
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

TEST_F(PostgresLedgerTest, TablesComeOnFirstUseAndANewerVersionIsRefused) {
  auto first = OpenOrFail(database);
  ASSERT_TRUE(first->Reserve(Claim("A1")).ok());
  Sql("UPDATE schema_version SET version = 99");

  const auto newer = OpenOrFail(database)->Reserve(Claim("A2"));
  ASSERT_FALSE(newer.ok());
  EXPECT_NE(newer.error.find("version 99"), std::string::npos) << newer.error;
  Sql("UPDATE schema_version SET version = 1");
  EXPECT_TRUE(OpenOrFail(database)->Reserve(Claim("A2")).value.granted);
}

// The rights the README gives a station's database user, and what it hears
// when one of them is missing.
TEST_F(PostgresLedgerTest, AStationUserNeedsOnlyTheRightsTheReadmeLists) {
  OpenOrFail(database)->LookUp("A1");  // the tables, made by their owner
  Sql("CREATE ROLE line_user LOGIN;"
      "GRANT SELECT, INSERT, UPDATE ON carrier_ids TO line_user;"
      "GRANT SELECT ON schema_version TO line_user;");
  auto station = OpenOrFail(server->ConnectionString(databaseName, "line_user"));
  ASSERT_TRUE(station->Reserve(Claim("A1")).value.granted);
  ASSERT_TRUE(station->MarkSpent("A1", "E004").ok());
  const Status noRewriteRight = station->NoteRewrite(Claim("A1"));
  EXPECT_NE(noRewriteRight.error.find("permission denied for table rewrites"), std::string::npos)
      << noRewriteRight.error;

  Sql("GRANT SELECT, INSERT ON rewrites TO line_user;"
      "GRANT USAGE ON SEQUENCE rewrites_id_seq TO line_user;");
  const Status noted = station->NoteRewrite(Claim("A1"));
  EXPECT_TRUE(noted.ok()) << noted.error;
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

TEST_F(PostgresLedgerTest, ALedgerUrlInTheSettingsChoosesTheServerOverAFile) {
  ScratchDirectory workingDirectory;
  const auto opened = OpenCarrierIdLedger({database, "line-1"}, workingDirectory.path());
  ASSERT_TRUE(opened.ok()) << opened.error;
  EXPECT_TRUE(opened.value->Reserve(Claim("A1")).value.granted);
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
