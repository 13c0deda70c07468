/*
 * Reads a table of co-ordinate and value pairs from a text file into the table editor's state, and
 * writes such a table back in the layout the reader knows by its "NEW" marker. Reading gathers
 * everything in locals first and then stores the result, even after a failure, when the points
 * completed so far are kept. Writing builds the whole file before it replaces the old one, and
 * only then are the change states in the editor updated. Failures in both directions end in a
 * message box rather than an exception, with points counted from 1 throughout.
 */
#include "cracktables/tablefile.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"

#include <optional>

namespace zemlo::cracktables {

using model::TableChangeState;
using platform::ErrorCode;
using platform::RuntimeError;

namespace {

// The beep follows the user's setting, while the box appears regardless of it.
void showWarning(const model::ProgramState &state, const std::string &text, const std::string &title)
{
    platform::beepIfSet(state.uiState.beepOnError);
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Warning, title);
}

// The first three characters of a UTF-8 text.
std::string firstThree(const std::string &text)
{
    std::size_t i = 0;
    for (int chars = 0; i < text.size() && chars < 3; ++chars) {
        ++i;
        // Skips UTF-8 continuation bytes, those of the form 10xxxxxx, so that a character is never
        // cut in half: "aéb" counts as three characters and gives back four bytes.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.substr(0, i);
}

// Reader and writer share these two keys, so a change here also stops files already saved from
// being understood.
constexpr const char *kModeX = "x=";
constexpr const char *kModeValue = "value=";

// Any mode other than Absolute is written as "relative".
const char *modeWord(model::int16 mode) { return mode == model::TableMode::Absolute ? "absolute" : "relative"; }

// The words after "NEW" in the first item: both modes, or none.
std::optional<TableModes> modesAfterMarker(const std::string &first)
{
    // Each mode stays empty until a valid word sets it, and a later valid word for the same key
    // replaces an earlier one.
    std::optional<model::int16> coordinate, value;
    // Starts behind the three letters of the marker. With "NEW x=relative value=absolute" the
    // first word runs from 4 up to 14 and the second starts at 15.
    std::size_t p = 3;
    while (p < first.size()) {
        while (p < first.size() && first[p] == ' ')
            ++p;
        std::size_t q = first.find(' ', p);
        if (q == std::string::npos)
            q = first.size();
        const std::string word = first.substr(p, q - p);
        p = q;
        auto modeOf = [&word](const std::string &key) -> std::optional<model::int16> {
            if (word.compare(0, key.size(), key) != 0)
                return std::nullopt;
            const std::string v = word.substr(key.size());
            if (v == "relative")
                return model::TableMode::Relative;
            if (v == "absolute")
                return model::TableMode::Absolute;
            // An unknown mode word counts as no mode at all, so "x=other" leaves the co-ordinate
            // mode unset.
            return std::nullopt;
        };
        if (auto m = modeOf(kModeX))
            coordinate = m;
        else if (auto m2 = modeOf(kModeValue))
            value = m2;
    }
    // One mode without the other is of no use to the caller, so a half-filled pair is given up.
    if (!coordinate || !value)
        return std::nullopt;
    return TableModes{*coordinate, *value};
}

// A fault of the table itself (a decreasing co-ordinate, a count too small).
// A table file whose contents are wrong, with what is wrong.
struct CorruptTable {
    // Goes into the warning as it stands, whereas the text for a RuntimeError is put together
    // where it is caught.
    std::string why;
};

} // namespace

// The modes are handed back, not stored in the editor. An empty result means the short layout or a
// marker without both modes, and modes can come back even when the points failed, so the result
// does not tell whether the reading succeeded.
std::optional<TableModes> ReadDistributionTable(model::ProgramState &state, const std::string &path,
                                                const std::string &title)
{
    auto &editor = state.tableEditor;
    // Index 0 is no point: it stays 0 and serves as the lower bound for the first co-ordinate.
    model::TableArray x{};
    model::TableArray value{};
    bool nameRead = false;
    std::string name;
    int done = 0;
    bool failed = false;
    std::optional<TableModes> modes;
    std::string refusal;
    std::string why;
    int at = 0; // the point being read; 0 before the points
    int count = 21; // the short layout: three letters of name, then 21 points
    try {
        std::optional<platform::ListReader> opened;
        try {
            opened.emplace(platform::ListReader::openFile(path, platform::kDistributionTableFile));
        } catch (const RuntimeError &e) {
            // What is no table file to read (a folder, a pipe, a file too
            // large) is named; a missing one reads as a corrupted table.
            if (e.code() == ErrorCode::BadFileMode || e.code() == ErrorCode::PathFileAccessError ||
                e.code() == ErrorCode::BadFileFormat)
                refusal = platform::fileErrorText(e, path);
            // Passed on to the outer handler, which marks the failure; a refusal text set here
            // then replaces the whole "corrupted" message there.
            throw;
        }
        platform::ListReader &in = *opened;
        // The first item decides the layout: with the marker, name and count follow as items of
        // their own; without it, this item holds the name and the count stays 21.
        const std::string first = in.inputText();
        if (first.compare(0, 3, "NEW") == 0) {
            modes = modesAfterMarker(first);
            name = in.inputText();
            nameRead = true;
            count = in.inputInt16();
        } else {
            name = firstThree(first);
            nameRead = true;
        }
        if (count < 2)
            throw CorruptTable{"It names " + std::to_string(count) + " points; a table holds at least 2."};
        // A longer table is cut, not refused: the first MaxTablePoints points are read, the rest
        // of the file is ignored and no warning box appears.
        if (count > MaxTablePoints) {
            platform::beep(); // always, as the cut is no error
            count = MaxTablePoints;
        }
        for (int i = 1; i <= count; ++i) {
            at = i;
            x[i] = in.inputNumber();
            value[i] = in.inputNumber();
            // Equal neighbours pass, so a step in the table is allowed: 0, 1.5, 1.5 is accepted,
            // but a following 1.2 is refused. For point 1 the comparison is with the 0 at index 0,
            // which rules out negative co-ordinates.
            if (x[i] < x[i - 1])
                throw CorruptTable{
                    "The co-ordinate of point " + std::to_string(i) + ", " + platform::plainForm(x[i]) +
                    (i == 1 ? std::string(", is below 0.")
                            : ", is below that of point " + std::to_string(i - 1) + ", " +
                                  platform::plainForm(x[i - 1]) + ".")};
            // Counts a point only when both its numbers are in and the order holds. If the file
            // ends after the co-ordinate of point 8, done is still 7 and the half-read point is
            // cleared below.
            done = i;
        }
    } catch (const RuntimeError &e) {
        failed = true;
        // What stopped the reading, and where.
        if (e.code() == ErrorCode::InputPastEndOfFile)
            why = at > 0 ? "The file ends after " + std::to_string(done) + " of its " + std::to_string(count) +
                               " points."
                         : std::string("The file ends before its points.");
        else if (at > 0)
            why = platform::fileErrorReason(e, path) + " at point " + std::to_string(at) + ".";
        else
            why = platform::fileErrorReason(e, path) + ".";
    } catch (const CorruptTable &c) {
        failed = true;
        why = c.why;
    }
    // Only the complete points are kept.
    for (int i = done + 1; i < model::TablePointCapacity; ++i)
        x[i] = value[i] = 0.0;
    // A file that failed before its name was read leaves the editor's old name in place, although
    // count and points are still replaced.
    if (nameRead)
        editor.name = name;
    // After a failure this is the number of complete points, 0 if none was reached.
    editor.count = static_cast<model::int16>(done);
    editor.x = x;
    editor.value = value;
    if (failed)
        showWarning(state, refusal.empty() ? "The Data is corrupted!\n" + why + "\n" + path : refusal, title);
    return modes;
}

// Returns false after showing the warning, and the change states then stay as they were.
bool WriteDistributionTable(model::ProgramState &state, const std::string &path, const model::TableArray &x,
                            const model::TableArray &value, model::int16 count, const std::string &name,
                            TableModes modes, model::int16 kind, const std::string &title)
{
    auto &editor = state.tableEditor;
    try {
        // Checked before the file is opened, so a bad count neither touches the old file nor reads
        // beyond the arrays.
        if (count < 0 || count > MaxTablePoints)
            throw RuntimeError(ErrorCode::SubscriptOutOfRange);
        // The new file takes the old one's place only once it is complete.
        platform::PrintWriter out(path, platform::PrintWriter::Mode::ReplaceOnCommit);
        out.print(std::string("NEW ") + kModeX + modeWord(modes.coordinate) + " " + kModeValue +
                  modeWord(modes.value));
        out.loneCr();
        out.setField("Table name");
        platform::printTextItem(out, name);
        out.setField("");
        out.loneCr();
        out.print(count);
        out.endLine();
        for (int i = 1; i <= count; ++i) {
            // Co-ordinates keep up to five decimals and values up to four, so a table read back
            // can differ slightly from the one in memory: 0.1234567 is saved as 0.12346.
            out.print(platform::formatNumber(x[static_cast<std::size_t>(i)], "###0.0####"));
            out.print("  ");
            out.print(platform::formatNumber(value[static_cast<std::size_t>(i)], "###0.0###"));
            out.endLine();
        }
        out.commit();
        platform::warnLostCharacters(out, title);
    } catch (const RuntimeError &e) {
        showWarning(state, platform::fileErrorText(e, path), title);
        return false;
    }

    if (kind == model::CrackLoadingDisplay::Table) {
        // The K table and the crack loading table share one display kind; the SIF method tells
        // which of the two states belongs to the table just saved.
        auto &changeState = state.crackLoading.sifMethod == model::SifMethod::KTable ? editor.kTableState
                                                                                      : editor.crackLoadingState;
        // Only Changed is reset here; other states survive the save.
        if (changeState == TableChangeState::Changed)
            changeState = TableChangeState::Unchanged;
    } else if (kind == model::CrackLoadingDisplay::Residual) {
        editor.residualState = TableChangeState::Unchanged;
    }
    return true;
}

// Picks the source of the data by choice and passes choice on as the kind, so the saved table and
// the state being reset belong together.
bool WriteDistributionTable(model::ProgramState &state, const std::string &path, model::int16 choice,
                            const std::string &title)
{
    const model::TableEditor &editor = state.tableEditor;
    if (choice == model::CrackLoadingDisplay::Residual) {
        const model::ResidualStress &r = state.residualStress;
        return WriteDistributionTable(state, path, r.x, r.value, r.count, r.name,
                                      TableModes{r.coordinateMode, r.valueMode}, choice, title);
    }
    if (choice == model::CrackLoadingDisplay::Table) {
        const model::CrackLoading &c = state.crackLoading;
        return WriteDistributionTable(state, path, c.x, c.value, c.count, c.name,
                                      TableModes{c.coordinateMode, c.valueMode}, choice, title);
    }
    // Any other choice saves the table as it stands in the editor, and no change state is altered
    // for it.
    return WriteDistributionTable(state, path, editor.x, editor.value, editor.count, editor.name,
                                  TableModes{editor.coordinateMode, editor.valueMode}, choice, title);
}

} // namespace zemlo::cracktables
