#pragma once
// Sequential text files as the program writes and reads them. Files are in
// the Windows-1252 code page with CR LF line ends; the program's texts are
// UTF-8. Failures are RuntimeErrors with the usual numbers: FileNotFound 53,
// PathNotFound 76, PermissionDenied 70, DiskFull 61, DeviceIoError 57,
// InputPastEndOfFile 62, TypeMismatch 13 (a number item that is not a
// number).
#include "platform/numbers/errors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo::platform {

// The error for a failed file operation on `path` by its errno value.
RuntimeError fileError(int errnoValue, const std::string &path);

// The message of a file that cannot be read or written: the description of
// the error ("File not found", "Type mismatch", ...) and, on the next line,
// the file's path.
std::string fileErrorText(ErrorCode code, const std::string &path);
// The reason of a caught error on `path`: its own text where it gives one
// for this path ("File too large ...: <path>" gives "File too large ..."),
// else the description of its number.
std::string fileErrorReason(const RuntimeError &error, const std::string &path);
// The message of a caught error on `path`: its reason and, on the next
// line, the path.
std::string fileErrorText(const RuntimeError &error, const std::string &path);
// The text of any caught error for a message that names `path` itself: the
// error's own text without the ": <path>" it ends with when it names the
// same file, so that the message names the file once. An error about
// another file (a database a job names) keeps its path.
std::string errorTextWithoutPath(const std::exception &error, const std::string &path);

// A kind of file the program reads, with the largest size it accepts: well
// above the largest file of that kind the program itself writes, so that a
// damaged or foreign file is refused before it is read instead of claiming
// the memory and the time its size asks for.
struct FileKind {
    const char *name;      // "a job file", as a message names it
    std::uint64_t maxBytes;
};

inline constexpr std::uint64_t kKiB = 1024;
inline constexpr std::uint64_t kMiB = 1024 * kKiB;

// The kinds of the program's own files. A job, a database or a table of
// the program is some kilobytes; an a-N file ends after a few hundred
// records; an a-K table holds at most some twenty thousand rows.
inline constexpr FileKind kSettingsFile{"a settings file", 64 * kKiB};
inline constexpr FileKind kJobFile{"a job file", 4 * kMiB};
inline constexpr FileKind kMaterialDatabaseFile{"a material database", 4 * kMiB};
inline constexpr FileKind kLoadingDatabaseFile{"a loading database", 4 * kMiB};
inline constexpr FileKind kStressHistoryFile{"a stress history file", 4 * kMiB};
inline constexpr FileKind kDistributionTableFile{"a distribution table", 4 * kMiB};
inline constexpr FileKind kAnResultsFile{"an a-N results file", 4 * kMiB};
inline constexpr FileKind kSifVersusCrackFile{"an a-K table", 16 * kMiB};
// An a-K table steps from the initial to the final crack in at most this
// many steps (its rows: one more, and one for the rounding of the step); a
// row holds at most five numbers. The table a run writes stays well within
// what its reader takes.
inline constexpr std::int32_t kSifVersusCrackMaxSteps = 20000;
inline constexpr std::int32_t kSifVersusCrackMaxRows = kSifVersusCrackMaxSteps + 2;
inline constexpr std::uint64_t kSifVersusCrackLongestRow = 256;
static_assert(static_cast<std::uint64_t>(kSifVersusCrackMaxRows) * kSifVersusCrackLongestRow + 64 * kKiB <
                  kSifVersusCrackFile.maxBytes,
              "an a-K table that a run writes must be readable");
// A file of no kind of its own.
inline constexpr FileKind kAnyTextFile{"a text file", 512 * kMiB};

// Refuses (a RuntimeError naming the path) a path that names no regular
// file: a missing file (FileNotFound, PathNotFound), a folder
// (PathFileAccessError), a named pipe, socket or device (BadFileMode), and
// a file larger than its kind accepts (BadFileMode, with the limit). Only
// the file's status is looked at: nothing is opened, so nothing can block.
void checkReadableFile(const std::string &path, const FileKind &kind);

// A file chosen in an open dialog, to be read as `kind`: true when it can
// be; a file that cannot (missing, a folder, a named pipe, too large) is
// named with the reason in a message under `title`. An empty name (the
// dialog cancelled) is false without a message.
bool readableChoice(const std::string &path, const FileKind &kind, const std::string &title);

// The bytes of a UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The whole file as UTF-8 text (decoded from Windows-1252), refused as
// checkReadableFile refuses it. The file is opened without waiting for a
// writer, so that one swapped for a named pipe after the check cannot
// freeze the program. A file that starts with a UTF-8 byte-order mark is
// refused (BadFileFormat, "The file starts with a UTF-8 byte-order mark; a
// job file starts with its first item: <path>"), whatever its kind: every
// reader of the program's files takes the same first bytes. Line ends may be
// CR LF, CR or LF alike (see JobItemReader for the job file's texts).
std::string readFileText(const std::string &path, const FileKind &kind = kAnyTextFile);

// The first `bytes` bytes of the file at most, as UTF-8 text, for a reader
// that needs only its head; `complete` tells whether that is the whole file.
// Refused as readFileText refuses the file.
std::string readFileHead(const std::string &path, const FileKind &kind, std::size_t bytes, bool &complete);

// The path of file `name` in `folder`: the folder as it stands when it ends in
// a separator ("\\" as the program's folders keep it, or "/"), else with "/"
// between; an empty folder is the current folder (the bare name).
std::string pathInFolder(const std::string &folder, const std::string &name);

// A file written beside the one it replaces and put in its place only when
// complete, so that a failed write leaves the old file as it was. A symbolic
// link is followed: the file it names is replaced, in that file's folder,
// and the link stays. The temporary name is short (a name that fits the
// folder always leaves room for it), the new file keeps the permissions of
// the old (it is private to its maker until it has the old file's owner and
// group; a file that does not exist yet is made as any new file), and
// commit() flushes the file to the disk before the rename and the folder
// after it. A replacement destroyed without commit() removes the
// temporary file. Errors are RuntimeErrors naming the path as given.
class FileReplacement {
public:
    // Fails (with the usual numbers) when the target exists and cannot be
    // written, is a folder, or the temporary file cannot be made (the
    // folder is then named in the message with the cause: a folder that
    // may not be written, a full disk); a temporary name that is taken
    // only means another name drawn at random. Stale temporaries of killed
    // saves in the folder are removed first; a target
    // that is no regular file (a named pipe, a socket, a device) is refused
    // with "Not a file that can be written (a named pipe): <path>", also
    // when it takes the target's name before commit().
    explicit FileReplacement(const std::string &path);
    FileReplacement(FileReplacement &&other) noexcept;
    FileReplacement &operator=(FileReplacement &&other) noexcept;
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;
    ~FileReplacement();

    // The temporary file, open for writing (others may also write it by name).
    int fd() const { return fd_; }
    const std::string &tempPath() const { return tempPath_; }
    // The file that commit() replaces: the path given, its links followed.
    const std::string &targetPath() const { return target_; }
    // Writes all the bytes to the temporary file (the usual error numbers,
    // naming the path, when it cannot: DiskFull on a full disk).
    void write(std::string_view bytes);
    // Flushes, closes and renames the temporary file onto the target. A
    // temporary file that was removed meanwhile (its name now holds no file,
    // or another one) fails as checkNewFile() fails.
    void commit();
    // Fails, discarding the replacement, when the temporary file's name no
    // longer holds the file this replacement made (something removed it
    // before the save ended): FileNotFound, with a text that names the
    // temporary file and the path and says that the save was interrupted.
    void checkNewFile();
    // Closes and removes the temporary file; the target stays untouched.
    void discard() noexcept;

private:
    bool holdsNewFile() const;

    std::string path_;
    std::string target_;
    std::string tempPath_;
    int fd_ = -1;
    // The temporary file that this replacement made.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

// Removes from a folder the temporary files that saves of this program left
// when they did not end (the process was killed): only regular files of the
// temporaries' own names, owned by this user, with no other name (a hard
// link), unchanged for more than ten minutes and held by no lock of any kind
// (a save holds its own locked until it ends, whatever its process id). A
// folder that cannot be read is left as it is.
void removeStaleTemporaries(const std::string &folder) noexcept;

// The error of a save whose temporary file `tempPath` was removed before it
// replaced `path`: FileNotFound, naming both and that the save was
// interrupted.
RuntimeError newFileLost(const std::string &tempPath, const std::string &path);

// The error of a save that cannot make its temporary file in the folder of
// the file it replaces (errno `errnoValue`): its description, that a new
// file cannot be made in that folder, and the path.
RuntimeError cannotMakeFileIn(int errnoValue, const std::string &folder, const std::string &path);

// The permission bits a replacement gives its new file from the old file's
// mode: the old bits (with the set-id and sticky bits), except that when the
// old file's group could not be kept the group's bits become no wider than
// the others' bits and set-group-ID is dropped, so that the group the new
// file was given gains nothing and no one reads more than before.
unsigned keptPermissions(unsigned oldMode, bool groupKept);

// The file a path names once its symbolic links are followed (the path
// itself when it is no link, also when the file does not exist yet).
std::string followLinks(const std::string &path);

// Writes a sequential text file: the formatted print (items one after the
// other, ',' to the next 14-column zone, Tab(n), Spc(n), lone CR items,
// CR LF line ends) and the list write (items separated by commas, texts in
// double quotes).
//
// A writer opened on a path in ReplaceOnCommit mode writes through a
// FileReplacement; commit() puts the file in the target's place. A writer
// that is destroyed without commit() (a failed write) removes the temporary
// and leaves any old file untouched. In Direct mode the target itself is written
// (emptied at the open) and what was written stays even without commit(),
// for files that grow while a run goes on. A writer made without a path
// writes into memory (bytes()).
class PrintWriter {
public:
    enum class Mode { ReplaceOnCommit, Direct };

    PrintWriter();
    explicit PrintWriter(const std::string &path, Mode mode = Mode::ReplaceOnCommit);
    PrintWriter(PrintWriter &&other) noexcept;
    PrintWriter &operator=(PrintWriter &&other) noexcept;
    PrintWriter(const PrintWriter &) = delete;
    PrintWriter &operator=(const PrintWriter &) = delete;
    ~PrintWriter();

    // Formatted print items. A number is written in its print form (leading
    // blank or minus, trailing blank), a text bare.
    void print(float value);
    void print(double value);
    void print(std::int16_t value);
    void print(std::int32_t value);
    void print(std::string_view text);
    // A char would print as its code: write a text ("x") or use loneCr().
    void print(char) = delete;
    // The lone carriage return (character 13) that stands between a text and
    // the next item on one line.
    void loneCr();
    // The ',' separator: blanks up to the start of the next 14-column zone
    // (columns 1, 15, 29, ...).
    void nextZone();
    // Tab(n): blanks up to column n; when the line already stands past
    // column n, a line end and then blanks up to column n. n below 1 counts
    // as 1.
    void tab(int column);
    // Spc(n): n blanks.
    void spc(int count);
    // Ends the line (CR LF).
    void endLine();

    // List write items: numbers in plain form, texts in double quotes (as
    // listInputText gives them), separated by commas; writeEnd() ends the
    // record with CR LF.
    void write(float value);
    void write(double value);
    void write(std::int16_t value);
    void write(std::int32_t value);
    void write(std::string_view text);
    void write(char) = delete;
    void writeEnd();

    // Names the field that the next texts belong to (empty: none). A text
    // with characters the code page cannot hold is saved with "?" in their
    // place and noted under its field's name, or as the text itself when it
    // belongs to no named field.
    void setField(std::string name) { field_ = std::move(name); }
    // The fields (or texts) noted so far, each once, in the order met.
    const std::vector<std::string> &lostCharacters() const { return lost_; }

    // Current print column, 1 at the start of a line.
    int column() const { return column_; }

    // Flushes and closes the file; in ReplaceOnCommit mode puts the written
    // file in the place of the target. Nothing more can be written after.
    void commit();

    // The bytes written so far (Windows-1252), for a writer in memory.
    const std::string &bytes() const { return buffer_; }
    // The same as UTF-8 text.
    std::string text() const;
    const std::string &path() const { return path_; }

private:
    void put(std::string_view utf8);
    void putBytes(std::string_view bytes);
    void listSeparator();
    void flushBuffer();
    void discard() noexcept;

    std::string path_;
    std::unique_ptr<FileReplacement> replacement_;
    Mode mode_ = Mode::Direct;
    int fd_ = -1;
    bool inMemory_ = true;
    bool closed_ = false;
    std::string buffer_;
    int column_ = 1;
    bool listItemWritten_ = false;
    std::string field_;
    std::vector<std::string> lost_;
};

// After a save: warns once, naming the file and the fields, when texts lost
// characters to the code page (nothing when none did).
void warnLostCharacters(const PrintWriter &out, const std::string &title);

// A text as it is written for list input to read back whole: the format
// has no escape, so a double quote inside becomes a single quote and a line
// break (CR or LF) a blank. Every text item of a file read by list input is
// written through it (printTextItem and the list write).
std::string listInputText(std::string_view text);

// Prints a text item of a file that list input reads back: the text as
// listInputText gives it, bare, or in double quotes when it holds a comma.
void printTextItem(PrintWriter &out, std::string_view text);

// List input over a file's text: numbers end at a blank, comma or line end;
// a text ends at a comma or line end and loses its edge blanks; a text in
// double quotes is read whole. Items are read in order across line ends.
class ListReader {
public:
    // Reads UTF-8 text (tests and in-memory data).
    explicit ListReader(std::string text);
    // Reads a file (Windows-1252), refused as readFileText refuses it.
    static ListReader openFile(const std::string &path, const FileKind &kind = kAnyTextFile);

    // A number item; blanks and line ends before it are skipped, the blanks
    // after it and one comma or line end are consumed. An empty item is 0;
    // an item that is not a number is TypeMismatch; reading past the end is
    // InputPastEndOfFile.
    double inputNumber();
    float inputSingle();          // the number stored as a Single
    std::int16_t inputInt16();    // rounded half to even, Overflow outside
    std::int32_t inputInt32();
    // A text item: leading blanks skipped; an unquoted text runs to the next
    // comma or line end (which is consumed) and loses its trailing blanks; a
    // quoted text runs to its closing quote (or the line end) and keeps
    // everything inside, and the rest up to the next comma or line end is
    // skipped.
    std::string inputText();
    // The rest of the current line, without its line end (CR LF, CR or LF).
    std::string lineInput();
    bool eof() const { return pos_ >= text_.size(); }
    // Where the last number item stood, for a message that names a value
    // that cannot be read: its line (from 1) and its text as written.
    std::size_t lastItemLine() const;
    std::string lastItemText() const { return text_.substr(itemStart_, itemLength_); }

private:
    std::string text_;
    std::size_t pos_ = 0;
    std::size_t itemStart_ = 0;
    std::size_t itemLength_ = 0;
};

// The item reader of the job file. A number skips blanks and line ends
// before it and ends at a blank, comma or CR; the blanks after it and one
// separator (a comma, a lone CR or CR LF) go with it. A text starts right
// after the previous separator and runs to the next CR, which is consumed
// with an LF right after it; texts come back exactly as written (commas,
// edge blanks and empty texts included). A text whose first line ends in
// LF alone has had its line ends changed: each LF is read as the CR LF it
// stood for.
class JobItemReader {
public:
    explicit JobItemReader(std::string text);
    static JobItemReader openFile(const std::string &path, const FileKind &kind = kAnyTextFile);

    double readNumber();
    float readSingle();
    std::int16_t readInt16();
    std::int32_t readInt32();
    std::string readText();
    bool eof() const { return pos_ >= text_.size(); }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

} // namespace zemlo::platform
