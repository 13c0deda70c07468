// The first bytes and line ends of the sample files, as an editor may leave
// them: every reader of a job, a database or a history file takes LF line
// ends as the CR LF they stood for, and refuses a UTF-8 byte-order mark by
// the file's name.
#include "samples/sample_jobs.h"

#include "commands/jobopen.h"
#include "loading/databasefile.h"
#include "platform/files/host.h"
#include "platform/files/textfile.h"
#include "shell/jobfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace zemlo;
namespace fs = std::filesystem;

namespace sample_first_bytes {

const fs::path dataDir{ZEMLO_DATA_DIR};

std::string slurp(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path &p, const std::string &bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The sample folder copied to a scratch folder, removed at the end.
class SampleCopy {
public:
    SampleCopy()
    {
        std::string templ = (fs::temp_directory_path() / "zemlo-firstbytes-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr)
            throw std::runtime_error("no scratch folder");
        dir_ = templ;
        for (const char *name : {"welded_joint_spectrum.prs", "zemlo.dat", "zemdt.dat", "zemhs.2", "zemhs.3"})
            fs::copy_file(dataDir / name, dir_ / name);
    }
    ~SampleCopy() { fs::remove_all(dir_); }
    const fs::path &dir() const { return dir_; }
    std::string file(const char *name) const { return (dir_ / name).string(); }

private:
    fs::path dir_;
};

std::string withLfLineEnds(const std::string &bytes)
{
    std::string lf;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            lf += bytes[i];
    return lf;
}

std::string jobText(const model::ProgramState &s)
{
    platform::PrintWriter out;
    shell::writeJob(out, s);
    return out.text();
}

// What an open of the welded joint beside its databases gives, and the
// history of loading batch 2 read after it.
struct Opened {
    bool opened = false;
    std::string job;
    int materialBatches = 0;
    int loadingBatches = 0;
    std::string historyTitle;
    std::vector<float> history;
    std::vector<platform::ShownMessage> messages;
};

Opened openWeldedJoint(const SampleCopy &copy)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    const fs::path start = fs::current_path();
    fs::current_path(copy.dir());
    Opened o;
    model::ProgramState s = samples::startupProblem();
    o.opened = commands::openJobFile(s, "welded_joint_spectrum.prs");
    fs::current_path(start);
    o.job = jobText(s);
    o.materialBatches = s.materialDbState.batchCount;
    o.loadingBatches = s.loadingDbState.batchCount;
    s.dataPaths.folder[model::DataKind::Loading] = copy.dir().string();
    loading::ReadStressHistory(s, 2);
    o.historyTitle = s.loadingDatabase.historyTitle[2];
    o.history.assign(s.loadingDbState.historyBuffer.begin(), s.loadingDbState.historyBuffer.end());
    o.messages = desktop.messages;
    return o;
}

} // namespace sample_first_bytes

// Every sample file with its line ends changed to LF opens to the same
// problem, databases and history as the files as they are.
TEST(SampleFirstBytes, LfLineEndsReadAsCrLf)
{
    using namespace sample_first_bytes;
    SampleCopy copy;
    const Opened before = openWeldedJoint(copy);
    ASSERT_TRUE(before.opened);
    ASSERT_TRUE(before.messages.empty()) << before.messages.front().text;
    ASSERT_EQ(before.loadingBatches, 3);
    ASSERT_FALSE(before.history.empty());

    for (const auto &entry : fs::directory_iterator(copy.dir())) {
        const std::string bytes = slurp(entry.path());
        ASSERT_NE(bytes.find("\r\n"), std::string::npos) << entry.path();
        spit(entry.path(), withLfLineEnds(bytes));
    }
    const Opened after = openWeldedJoint(copy);
    EXPECT_TRUE(after.opened);
    for (const auto &m : after.messages)
        ADD_FAILURE() << "message: " << m.text;
    EXPECT_EQ(after.job, before.job);
    EXPECT_EQ(after.materialBatches, before.materialBatches);
    EXPECT_EQ(after.loadingBatches, before.loadingBatches);
    EXPECT_EQ(after.historyTitle, before.historyTitle);
    EXPECT_EQ(after.history, before.history);
}

// A byte-order mark at the start of any of the files is named with the file
// and the cause by the reader of that file; no title takes its bytes.
TEST(SampleFirstBytes, AByteOrderMarkIsNamedByEveryReader)
{
    using namespace sample_first_bytes;
    struct Case {
        const char *file;
        const char *kind;
    };
    const Case cases[] = {
        {"welded_joint_spectrum.prs", "a job file"},
        {"zemlo.dat", "a material database"},
        {"zemdt.dat", "a loading database"},
        {"zemhs.2", "a stress history file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        SampleCopy copy;
        spit(copy.dir() / c.file, "\xEF\xBB\xBF" + slurp(copy.dir() / c.file));
        const Opened o = openWeldedJoint(copy);
        const std::string why =
            "The file starts with a UTF-8 byte-order mark; " + std::string(c.kind) + " starts with its first item";
        // The job is opened by its bare name, from its folder.
        const std::string name = std::string(c.file) == "welded_joint_spectrum.prs" ? c.file : copy.file(c.file);
        int naming = 0;
        for (const auto &m : o.messages)
            if (m.text.find(why) != std::string::npos && m.text.find(name) != std::string::npos)
                ++naming;
        EXPECT_EQ(naming, 1) << "no single message names the file and the mark";
        EXPECT_EQ(o.historyTitle.find("\u00EF\u00BB\u00BF"), std::string::npos) << o.historyTitle;
        if (std::string(c.file) == "welded_joint_spectrum.prs") {
            EXPECT_FALSE(o.opened);
        }
    }
}
