/*
 * Runs downloads against the loopback server and checks the delegate's calls, the requests the
 * server saw and the files left on disk. A test scripts the answer, starts a transfer through
 * download() and, where it has a delegate, pumps frames in awaitEnd() until the end is recorded.
 * Two tests swap in a file writer of their own, which the fixture's teardown takes out again. The
 * last test runs a transfer in a second process, kills it and resumes from what it left.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "HttpFixture.h"

namespace http_test {
namespace {

class HttpDownloadTest : public HttpFixture {
protected:
    long long download(const std::string& path, const std::string& target, bool resume,
                       IHttpDownloaderDelegate* delegate) {
        return manager()->startAsyncDownload(request(path), target, resume, delegate, IHttpTransfer::PRIORITY_NORMAL);
    }
    // Gives null when the pump times out before an end is recorded, so callers assert on the
    // pointer before they read through it.
    const DownloadCall* awaitEnd(RecordingDownloadDelegate& delegate) {
        pump([&] { return delegate.end() != nullptr; });
        return delegate.end();
    }
};

// Byte i depends on i % 26, so lost, repeated or shifted bytes show up in a comparison unless the
// shift is a multiple of 26. content(28), for instance, ends in "zab".
std::string content(size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

TEST_F(HttpDownloadTest, OkWritesTheFileAndProgressRisesToOne) {
    const std::string body = content(64 * 1024);
    ScriptedResponse answer = reply(200, body);
    answer.chunkSize = 8 * 1024;
    // 64 KiB in pieces of 8 KiB makes eight pieces, and the pauses spread them over about a third
    // of a second, so that progress is seen at several stages and not just at the end.
    answer.chunkDelay = std::chrono::milliseconds(40);
    server.answer(answer);
    RecordingDownloadDelegate delegate;
    const std::string target = writable("bundle.zip");
    download("/bundle.zip", target, false, &delegate);
    const DownloadCall* end = awaitEnd(delegate);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, DownloadCall::Finished);
    EXPECT_EQ(end->status, 200);
    EXPECT_EQ(end->error, "");
    EXPECT_EQ(end->path, target);
    EXPECT_FLOAT_EQ(end->progress, 1.0f);
    EXPECT_TRUE(end->onMainThread);
    EXPECT_EQ(readFile(target), body);
    EXPECT_FALSE(fileExists(CHttpDownloader::temporaryPathFor(target)));
    const std::vector<float> progress = delegate.progressValues();
    ASSERT_FALSE(progress.empty());
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], 0.0f);
        EXPECT_LE(progress[i], 1.0f);
        // The rise is strict: a repeated value fails the test, as does a report of zero before the
        // first byte.
        if (i > 0) {
            EXPECT_GT(progress[i], progress[i - 1]);
        }
    }
    EXPECT_FALSE(server.requests()[0].hasHeader("Range"));
}

TEST_F(HttpDownloadTest, FreshDownloadFailsUnlessTheAnswerIsOk) {
    // 206 and 304 are not errors in HTTP, yet they fail here too: a download that asked for no
    // range accepts neither a part nor an empty "not modified" answer as the file.
    const struct {
        int status;
        ScriptedResponse::Mode mode;
        const char* body;
    } cases[] = {
        {206, ScriptedResponse::Mode::Chunked, "partial content"},
        {304, ScriptedResponse::Mode::Plain, ""},
        {404, ScriptedResponse::Mode::Plain, "<html>not found</html>"},
        {500, ScriptedResponse::Mode::Chunked, "server error page"},
    };
    for (const auto& c : cases) {
        ScriptedResponse answer = reply(c.status, c.body);
        answer.mode = c.mode;
        server.answer(answer);
        // A name for each status keeps one case's file from being mistaken for the next one's.
        const std::string target = writable("fresh-" + std::to_string(c.status));
        writeFile(target, "stale");  // a fresh download replaces whatever was there
        RecordingDownloadDelegate delegate;
        download("/file", target, false, &delegate);
        const DownloadCall* end = awaitEnd(delegate);
        ASSERT_NE(end, nullptr) << c.status;
        EXPECT_EQ(end->kind, DownloadCall::Failed) << c.status;
        EXPECT_EQ(end->status, c.status);
        EXPECT_EQ(end->error, "") << c.status;
        // Neither the error page nor the stale file is left to become a resume offset.
        EXPECT_FALSE(fileExists(target)) << c.status;
    }
}

TEST_F(HttpDownloadTest, ResumeAsksForTheRestAndKeepsTheFirstBytes) {
    // The script holds the whole ten bytes with status 200. The test server cuts the slice and
    // answers 206 itself once the request carries a Range.
    server.answer(reply(200, "0123456789"));
    const std::string target = writable("resume.bin");
    // Four bytes on disk make the offset 4, so the server sends "456789". The letters differ from
    // the server's "0123", which proves that the start of the file was kept and not fetched again.
    writeFile(target, "ABCD");
    RecordingDownloadDelegate delegate;
    download("/resume.bin", target, true, &delegate);
    const DownloadCall* end = awaitEnd(delegate);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, DownloadCall::Finished);
    EXPECT_EQ(end->status, 206);
    EXPECT_EQ(server.requests()[0].header("Range"), "bytes=4-");
    EXPECT_EQ(readFile(target), "ABCD456789");
}

TEST_F(HttpDownloadTest, FailedDownloadTakesBackWhatItAdded) {
    const std::string body = content(20000);
    // The error is libcurl's result code as text, 18 being a partial transfer. The reported status
    // stays 0 in these cases although the server did send one, because the transfer itself failed.
    const struct {
        const char* name;
        bool resume;
        int status;
        ScriptedResponse::Mode mode;
        const char* error;
        int reportedStatus;
    } cases[] = {
        // The connection drops half-way: the bytes received cannot be trusted.
        {"fresh-drop", false, 200, ScriptedResponse::Mode::ChunkedThenDrop, "18", 0},
        {"resume-drop", true, 206, ScriptedResponse::Mode::ChunkedThenDrop, "18", 0},
        // An error answer to a resume: its page is not appended (libcurl reports that the
        // answer carries no range before the status matters).
        {"resume-error", true, 500, ScriptedResponse::Mode::Chunked, "33", 0},
        // A server that ignores the range and sends the whole file cannot be resumed from.
        {"resume-ignored", true, 200, ScriptedResponse::Mode::Chunked, "33", 0},
    };
    for (const auto& c : cases) {
        ScriptedResponse answer = reply(c.status, body);
        answer.mode = c.mode;
        if (c.status == 206) {
            // The range has to match the four bytes of "KEEP" on disk: 20000 more bytes starting
            // at offset 4 end at 20003, in a file of 20004.
            answer.headers = {{"Content-Range", "bytes 4-20003/20004"}};
        }
        server.answer(answer);
        const std::string target = writable(c.name);
        if (c.resume) {
            writeFile(target, "KEEP");
        }
        RecordingDownloadDelegate delegate;
        download("/big", target, c.resume, &delegate);
        const DownloadCall* end = awaitEnd(delegate);
        ASSERT_NE(end, nullptr) << c.name;
        EXPECT_EQ(end->kind, DownloadCall::Failed) << c.name;
        EXPECT_EQ(end->error, c.error) << c.name;
        EXPECT_EQ(end->status, c.reportedStatus) << c.name;
        if (c.resume) {
            // A resume must leave the earlier bytes exactly as they were, so that a later attempt
            // can start from the same offset; a fresh download has nothing to go back to and
            // leaves no file.
            EXPECT_EQ(readFile(target), "KEEP") << c.name;
        } else {
            EXPECT_FALSE(fileExists(target)) << c.name;
        }
    }
}

// The writer is passed as a plain function pointer and cannot capture, so its count lives at file
// scope and the test sets it back to zero first.
size_t s_writeCalls = 0;

// For a second piece of 4096 bytes this returns 2048 and writes nothing. A count lower than the
// one handed over is how a write callback tells libcurl to stop the transfer.
size_t shortWriter(const char* data, size_t bytes, std::FILE* file) {
    ++s_writeCalls;
    // The first piece goes through; the second is cut short, as on a full disk.
    return s_writeCalls == 1 ? std::fwrite(data, 1, bytes, file) : bytes / 2;
}

TEST_F(HttpDownloadTest, ShortWriteFailsTheDownload) {
    s_writeCalls = 0;
    CHttpDownloader::setFileWriter(&shortWriter);
    ScriptedResponse answer = reply(200, content(200000));
    answer.mode = ScriptedResponse::Mode::Chunked;
    // 200000 bytes are far more than one piece, so the writer is sure to be called a second time,
    // where it falls short.
    answer.chunkSize = 4096;
    server.answer(answer);
    const std::string target = writable("short.bin");
    RecordingDownloadDelegate delegate;
    download("/short", target, false, &delegate);
    const DownloadCall* end = awaitEnd(delegate);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, DownloadCall::Failed);
    EXPECT_EQ(end->error, "23");  // libcurl's write error
    EXPECT_GE(s_writeCalls, 2u);
    EXPECT_FALSE(fileExists(target));
}

// A piece of 4096 bytes puts 2048 in the file and reports 4096. No short count reaches the caller,
// so the loss can be noticed only by looking at the file itself.
size_t droppingWriter(const char* data, size_t bytes, std::FILE* file) {
    // Claims every byte but keeps only half of each piece, as a failing disk could.
    return std::fwrite(data, 1, bytes / 2, file) == bytes / 2 ? bytes : 0;
}

TEST_F(HttpDownloadTest, BytesThatNeverReachedTheDiskKeepTheFileFromItsFinalName) {
    CHttpDownloader::setFileWriter(&droppingWriter);
    server.answer(reply(200, content(20000)));
    const std::string target = writable("dropped.bin");
    RecordingDownloadDelegate delegate;
    download("/dropped", target, false, &delegate);
    const DownloadCall* end = awaitEnd(delegate);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, DownloadCall::Failed);
    // The same code as for a short write, although the writer claimed the full count each time.
    EXPECT_EQ(end->error, "23");
    EXPECT_FALSE(fileExists(target));
    EXPECT_FALSE(fileExists(CHttpDownloader::temporaryPathFor(target)));
}

// The folder does not exist, so opening the file fails first. The delegate still gets its failure
// through the usual path, no request goes out, and no folder is created on the way.
TEST_F(HttpDownloadTest, UnopenableTargetFailsWithoutReachingTheServer) {
    server.answer(reply(200, "data"));
    const std::string target = writable("no/such/folder/file.bin");
    RecordingDownloadDelegate delegate;
    download("/file.bin", target, false, &delegate);
    const DownloadCall* end = awaitEnd(delegate);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, DownloadCall::Failed);
    EXPECT_FALSE(end->error.empty());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(writable("no")));
}

TEST_F(HttpDownloadTest, WithoutDelegateTheFileStillArrives) {
    server.answer(reply(200, "quiet data"));
    const std::string target = writable("quiet.bin");
    download("/quiet.bin", target, false, nullptr);
    // With no delegate there is no end to wait for. The test first waits until the server has seen
    // the request, then until the result has been delivered, and only then reads the file.
    ASSERT_TRUE(pump([&] { return server.requestCount() == 1; }));
    ASSERT_TRUE(pumpUntilDelivered(harness));
    EXPECT_EQ(readFile(target), "quiet data");
}

TEST_F(HttpDownloadTest, ProcessKilledMidTransferLeavesNoFileUnderTheFinalNameAndTheNextDownloadResumes) {
    const std::string body = content(96 * 1024);
    // The first answer drips for about five seconds; the resumed one comes at once, as the slice.
    server.setScript([body](const RecordedRequest& request) {
        // The body is captured by value because the server belongs to the fixture and keeps the
        // script after this test's locals are gone.
        ScriptedResponse answer = reply(200, body);
        if (!request.hasHeader("Range")) {
            answer.chunkDelay = std::chrono::milliseconds(50);
        }
        return answer;
    });
    const std::string target = writable("bundle.zip");
    const std::string temporary = CHttpDownloader::temporaryPathFor(target);
    const std::string url = server.url("/bundle.zip");

    // The strings the child needs are built before the fork. In a process with several threads the
    // child may call only async-signal-safe functions, so it goes straight to execl.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        execl(SLOT_DOWNLOAD_CHILD, SLOT_DOWNLOAD_CHILD, url.c_str(), target.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit skips the exit handlers and stream flushing that the
        // child inherited from the test process.
        _exit(127);
    }
    // Measures anew on each call. A file that is not there yet counts as 0, since the overload
    // with an error code does not throw.
    auto partialSize = [&] {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(temporary, error);
        return error ? uintmax_t(0) : size;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (partialSize() < 16 * 1024 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Noted before the kill but asserted after waitpid: an assertion that returned earlier would
    // leave the child running.
    const bool underway = partialSize() >= 16 * 1024;
    EXPECT_FALSE(fileExists(target));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(underway) << "the child never got 16 KiB into the download";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_FALSE(fileExists(target));
    // The child is gone by now, so the size no longer moves and can be compared with the offset in
    // the Range header below.
    const uintmax_t partial = partialSize();
    ASSERT_GT(partial, 0u);
    ASSERT_LT(partial, body.size());
    EXPECT_EQ(readFile(temporary), body.substr(0, partial));

    RecordingDownloadDelegate delegate;
    // Nothing exists under the final name, so the offset comes from the temporary file the other
    // process left. Had it stopped at 20480 bytes, the header would read "bytes=20480-".
    download("/bundle.zip", target, true, &delegate);
    const DownloadCall* end = awaitEnd(delegate);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, DownloadCall::Finished);
    EXPECT_EQ(end->status, 206);
    EXPECT_EQ(server.requests().back().header("Range"), "bytes=" + std::to_string(partial) + "-");
    EXPECT_EQ(readFile(target), body);
    EXPECT_FALSE(fileExists(temporary));
}

}  // namespace
}  // namespace http_test
