/*
 * Parses a recipe's JSON text into a LevelRecipe and computes level counts and target difficulties
 * from it. readLevelRecipe sends one RecipeReader through the document part by part, and the parts
 * share its error string, whose being non-empty is the failure flag. Reads go on with fallback
 * values after a problem, so a half-filled recipe can exist for a while, but the check at the end
 * drops it. Motifs must be read before sections, because generated sections look their motif names
 * up in the recipe.
 */
#include "LevelRecipe.h"

#include "LineArt.h"

#include <algorithm>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace leveltools {

namespace {

using Value = rapidjson::Value;

// Reads members with checks; the first problem is kept with the place it was found.
class RecipeReader {
public:
    // The string is borrowed, must outlive the reader and must be empty at the start, since text
    // in it counts as a failure.
    explicit RecipeReader(std::string* error) : error_(error) {}

    bool failed() const { return !error_->empty(); }

    // Later messages are dropped because they are often consequences of the first: a missing
    // "sections" is reported as missing, not also as a wrong type.
    void fail(const std::string& place, const std::string& message) {
        if (!failed()) {
            *error_ = place + ": " + message;
        }
    }

    // A value that is not an object is treated like one without the member. The pointer returned
    // points into the document, so it must not be kept after the document is gone.
    const Value* member(const Value& object, const char* name, const std::string& place,
                        bool required) {
        if (object.IsObject()) {
            const auto found = object.FindMember(name);
            if (found != object.MemberEnd()) {
                return &found->value;
            }
        }
        if (required) {
            fail(place, std::string("missing \"") + name + "\"");
        }
        return nullptr;
    }

    // The fallback is not held to the range. Callers use that to tell an absent member from a
    // written one: a fallback of 0 with a low end of 1 can only mean that no valid number was
    // given.
    int integer(const Value& object, const char* name, const std::string& place, int fallback,
                int low, int high) {
        const Value* value = member(object, name, place, false);
        if (value == nullptr) {
            return fallback;
        }
        // IsInt comes first because GetInt needs a value stored as an int; 3.0 or a number beyond
        // 32 bits is refused here.
        if (!value->IsInt() || value->GetInt() < low || value->GetInt() > high) {
            fail(place + "." + name,
                 "expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
            return fallback;
        }
        return value->GetInt();
    }

    // On a bad item the numbers before it are still returned, so callers must look at the size or
    // at failed() before relying on them.
    std::vector<int> integers(const Value& value, const std::string& place, int low, int high) {
        std::vector<int> numbers;
        if (!value.IsArray()) {
            fail(place, "expected an array of integers");
            return numbers;
        }
        for (const Value& item : value.GetArray()) {
            if (!item.IsInt() || item.GetInt() < low || item.GetInt() > high) {
                fail(place, "expected integers from " + std::to_string(low) + " to " +
                                std::to_string(high));
                return numbers;
            }
            numbers.push_back(item.GetInt());
        }
        return numbers;
    }

    std::vector<std::string> strings(const Value& value, const std::string& place) {
        std::vector<std::string> texts;
        if (!value.IsArray()) {
            fail(place, "expected an array of strings");
            return texts;
        }
        for (const Value& item : value.GetArray()) {
            if (!item.IsString()) {
                fail(place, "expected strings");
                return texts;
            }
            // Passing the length keeps a string whole even when it contains a zero character.
            texts.emplace_back(item.GetString(), item.GetStringLength());
        }
        return texts;
    }

    // Both numbers of a pair share one range. With a high end of 12, [4, 99] comes back from
    // integers as just {4} and fails the size test too, but the range message was stored first and
    // stays.
    std::vector<std::pair<int, int>> pairs(const Value& value, const std::string& place, int low,
                                           int high) {
        std::vector<std::pair<int, int>> found;
        if (!value.IsArray()) {
            fail(place, "expected an array of pairs");
            return found;
        }
        for (const Value& item : value.GetArray()) {
            const std::vector<int> pair = integers(item, place, low, high);
            if (pair.size() != 2) {
                fail(place, "expected pairs of integers");
                return found;
            }
            found.emplace_back(pair[0], pair[1]);
        }
        return found;
    }

    // Returns nothing after any earlier failure, even one elsewhere in the recipe, because the
    // flag is shared. In return, an empty result always means that failed() is true, which
    // readTutorial relies on.
    std::optional<Design> drawing(const Value& value, const std::string& place) {
        const std::vector<std::string> lines = strings(value, place);
        if (failed()) {
            return std::nullopt;
        }
        // The line art message is collected apart so that fail can put the place in front of it.
        std::string problem;
        auto design = readLineArt(lines, &problem);
        if (!design) {
            fail(place, problem);
        }
        return design;
    }

private:
    std::string* error_;
};

// One table serves both directions, symmetryNamed for reading and symmetryName for writing, so a
// new symmetry needs just one entry.
const std::vector<std::pair<std::string, Symmetry>>& symmetryNames() {
    static const std::vector<std::pair<std::string, Symmetry>> names = {
        {"none", Symmetry::None},
        {"mirror-x", Symmetry::MirrorX},
        {"mirror-y", Symmetry::MirrorY},
        {"mirror-xy", Symmetry::MirrorXY},
        {"rotate-180", Symmetry::Rotate180},
        {"rotate-90", Symmetry::Rotate90},
        {"full", Symmetry::Full}};
    return names;
}

std::optional<Symmetry> symmetryNamed(const std::string& name) {
    for (const auto& [text, symmetry] : symmetryNames()) {
        if (text == name) {
            return symmetry;
        }
    }
    return std::nullopt;
}

std::optional<SetPaint> paintNamed(const std::string& name) {
    static const std::map<std::string, SetPaint> names = {
        {"uniform", SetPaint::Uniform}, {"rings", SetPaint::Rings}, {"shapes", SetPaint::Shapes}};
    const auto found = names.find(name);
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

// Largest side accepted for sizes, motifs and the empty board. The message in readMotifs spells
// the number out, so the two must change together.
constexpr int MAX_SIDE = 12;

// Symmetry and density are required; paint and sets keep the defaults of GeneratedSection when
// absent.
void readChoices(RecipeReader& reader, const Value& value, const std::string& place,
                 GeneratedSection& section) {
    const Value* symmetries = reader.member(value, "symmetry", place, true);
    for (const std::string& name : symmetries ? reader.strings(*symmetries, place + ".symmetry")
                                              : std::vector<std::string>{}) {
        const auto symmetry = symmetryNamed(name);
        if (!symmetry) {
            reader.fail(place + ".symmetry", "unknown symmetry \"" + name + "\"");
            return;
        }
        section.symmetries.push_back(*symmetry);
    }
    if (const Value* paints = reader.member(value, "paint", place, false)) {
        // The defaults go first so that listed paints replace them instead of joining them. An
        // empty list therefore leaves no paint and is caught by the last check.
        section.paints.clear();
        for (const std::string& name : reader.strings(*paints, place + ".paint")) {
            const auto paint = paintNamed(name);
            if (!paint) {
                reader.fail(place + ".paint", "unknown paint \"" + name + "\"");
                return;
            }
            section.paints.push_back(*paint);
        }
    }
    if (const Value* sets = reader.member(value, "sets", place, false)) {
        section.sets = reader.integers(*sets, place + ".sets", 0, SHAPE_SET_COUNT - 1);
    }
    if (const Value* density = reader.member(value, "density", place, true)) {
        const std::vector<int> range = reader.integers(*density, place + ".density", 1, 100);
        // Equal ends are allowed, so [60, 60] asks for one fixed density. A bad number in the list
        // also ends here, with its range message already stored.
        if (range.size() != 2 || range[0] > range[1]) {
            reader.fail(place + ".density", "expected [low, high]");
            return;
        }
        section.densityLow = range[0];
        section.densityHigh = range[1];
    }
    if (section.symmetries.empty() || section.paints.empty() || section.sets.empty()) {
        reader.fail(place, "symmetry, paint and sets need at least one choice each");
    }
}

// Needs the motifs to be in the recipe already. It collects the sizes a section can produce,
// listed ones and those of its motifs, in a local copy, so section.sizes itself stays as written.
void checkShapes(RecipeReader& reader, const LevelRecipe& recipe, const GeneratedSection& section,
                 const std::string& place) {
    std::vector<std::pair<int, int>> sizes = section.sizes;
    for (const std::string& name : section.motifs) {
        const auto motif = recipe.motifs.find(name);
        if (motif == recipe.motifs.end()) {
            reader.fail(place + ".motifs", "unknown motif \"" + name + "\"");
            return;
        }
        // The row length is the width and the number of rows the height: three rows of five
        // characters give 5x3. The first row exists because readMotifs refuses motifs without
        // rows.
        sizes.emplace_back(static_cast<int>(motif->second[0].size()),
                           static_cast<int>(motif->second.size()));
    }
    if (sizes.empty()) {
        reader.fail(place, "needs sizes or motifs");
    }
    // A size passes when at least one of the listed symmetries fits it; the others need not.
    // Without this check a section could ask for a board that none of its symmetries can make.
    for (const auto& [columns, rows] : sizes) {
        const bool fits =
            std::any_of(section.symmetries.begin(), section.symmetries.end(),
                        [&](Symmetry symmetry) { return symmetryFits(symmetry, columns, rows); });
        if (!fits) {
            reader.fail(place, "no symmetry fits a board of " + std::to_string(columns) + "x" +
                                   std::to_string(rows));
        }
    }
}

std::optional<GeneratedSection> readGenerated(RecipeReader& reader, const LevelRecipe& recipe,
                                              const Value& value, const std::string& place) {
    GeneratedSection section;
    section.count = reader.integer(value, "count", place, 0, 1, 1000);
    // The fallback is the field's own default, so the number stays defined in one place.
    section.choices = reader.integer(value, "choices", place, section.choices, 1, 100);
    section.maxFigures = reader.integer(value, "maxFigures", place, 0, 0, 100);
    if (const Value* sizes = reader.member(value, "sizes", place, false)) {
        section.sizes = reader.pairs(*sizes, place + ".sizes", 2, MAX_SIDE);
    }
    if (const Value* motifs = reader.member(value, "motifs", place, false)) {
        section.motifs = reader.strings(*motifs, place + ".motifs");
    }
    readChoices(reader, value, place, section);
    // The shapes are checked only after clean reads, since sizes or symmetries may be cut short
    // after a failure.
    if (!reader.failed()) {
        checkShapes(reader, recipe, section, place);
    }
    return reader.failed() ? std::nullopt : std::optional(section);
}

void readMotifs(RecipeReader& reader, const Value& root, LevelRecipe& recipe) {
    const Value* motifs = reader.member(root, "motifs", "recipe", false);
    if (motifs == nullptr) {
        return;
    }
    if (!motifs->IsObject()) {
        reader.fail("motifs", "expected an object");
        return;
    }
    for (const auto& motif : motifs->GetObject()) {
        const std::string name = motif.name.GetString();
        const std::vector<std::string> rows = reader.strings(motif.value, "motifs." + name);
        // The emptiness test must come first, because the comparisons and the width check below
        // use rows[0].
        const bool rectangular =
            !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](const std::string& row) {
                return row.size() == rows[0].size() && !row.empty();
            });
        if (!rectangular || rows.size() > MAX_SIDE || rows[0].size() > MAX_SIDE) {
            reader.fail("motifs." + name, "expected equal rows of at most 12 cells");
            return;
        }
        // When a name occurs twice in the object, the later motif replaces the earlier one.
        recipe.motifs[name] = rows;
    }
}

void readSections(RecipeReader& reader, const Value& root, LevelRecipe& recipe) {
    const Value* sections = reader.member(root, "sections", "recipe", true);
    if (sections == nullptr || !sections->IsArray()) {
        reader.fail("sections", "expected an array");
        return;
    }
    // Stops at the first section that fails, since no later message would be kept.
    for (rapidjson::SizeType i = 0; i < sections->Size() && !reader.failed(); ++i) {
        const std::string place = "sections[" + std::to_string(i) + "]";
        const Value& value = (*sections)[i];
        RecipeSection section;
        // The presence of "drawn" decides the kind of section; the members of a generated one are
        // then not looked at.
        if (const Value* drawn = reader.member(value, "drawn", place, false)) {
            // A value that is not an array gives no rounds of this loop, so it ends in the same
            // "expected drawings" message as an empty array.
            for (rapidjson::SizeType k = 0; drawn->IsArray() && k < drawn->Size(); ++k) {
                auto design =
                    reader.drawing((*drawn)[k], place + ".drawn[" + std::to_string(k) + "]");
                if (design) {
                    section.drawn.push_back(std::move(*design));
                }
            }
            if (section.drawn.empty()) {
                reader.fail(place + ".drawn", "expected drawings");
            }
        } else {
            section.generated = readGenerated(reader, recipe, value, place);
        }
        recipe.sections.push_back(std::move(section));
    }
}

// The tutorial is optional here; checkEditorBoards insists on it for the classic recipe alone.
void readTutorial(RecipeReader& reader, const Value& root, LevelRecipe& recipe) {
    const Value* tutorial = reader.member(root, "tutorial", "recipe", false);
    if (tutorial == nullptr) {
        return;
    }
    TutorialRecipe result;
    const Value* drawing = reader.member(*tutorial, "drawn", "tutorial", true);
    auto design = drawing ? reader.drawing(*drawing, "tutorial.drawn") : std::nullopt;
    const Value* marked = reader.member(*tutorial, "marked", "tutorial", true);
    const std::vector<int> address =
        marked ? reader.integers(*marked, "tutorial.marked", 0, MAX_SIDE) : std::vector<int>{};
    // One to three taps, because a fourth quarter turn would bring the tile back to where it
    // started.
    result.taps = reader.integer(*tutorial, "taps", "tutorial", 2, 1, 3);
    result.color = reader.integer(*tutorial, "color", "tutorial", 2, 1, 9);
    // This test must stay ahead of the dereference of design below: a missing or unreadable
    // drawing has set the flag by now.
    if (reader.failed()) {
        return;
    }
    if (address.size() != 2) {
        reader.fail("tutorial.marked", "expected [column, row]");
        return;
    }
    result.design = std::move(*design);
    result.marked = {address[0], address[1]};
    recipe.tutorial = std::move(result);
}

// The range 0 to 17 matches the 18 counters of checkPalette and must change with them. Absent
// boards leave the palette empty and the sides 0, which is no failure at this point.
void readEditorBoards(RecipeReader& reader, const Value& root, LevelRecipe& recipe) {
    if (const Value* palette = reader.member(root, "palette", "recipe", false)) {
        for (rapidjson::SizeType i = 0; palette->IsArray() && i < palette->Size(); ++i) {
            recipe.palette.push_back(reader.integers((*palette)[i], "palette", 0, 17));
        }
    }
    if (const Value* empty = reader.member(root, "emptyLevel", "recipe", false)) {
        recipe.emptyColumns = reader.integer(*empty, "columns", "emptyLevel", 0, 1, MAX_SIDE);
        recipe.emptyRows = reader.integer(*empty, "rows", "emptyLevel", 0, 1, MAX_SIDE);
    }
}

} // namespace

std::string symmetryName(Symmetry symmetry) {
    for (const auto& [text, value] : symmetryNames()) {
        if (value == symmetry) {
            return text;
        }
    }
    return "none";
}

// A generated run takes precedence; readSections fills just one of the two.
int RecipeSection::levelCount() const {
    return generated ? generated->count : static_cast<int>(drawn.size());
}

int LevelRecipe::levelCount() const {
    int count = 0;
    for (const RecipeSection& section : sections) {
        count += section.levelCount();
    }
    return count;
}

// Before the first point and after the last the curve stays flat at the nearest value, which also
// makes a single point a constant target. The points are expected in rising order of index.
int LevelRecipe::targetFor(int index) const {
    if (curve.empty()) {
        return 0;
    }
    int target = curve.back().second;
    if (index <= curve.front().first) {
        target = curve.front().second;
    }
    for (size_t i = 1; i < curve.size(); ++i) {
        const auto [x0, y0] = curve[i - 1];
        const auto [x1, y1] = curve[i];
        // Asking for x1 > x0 skips a pair with equal indexes, which would divide by zero and which
        // serves as a sudden step. With (0,10), (5,20), (5,40), (9,60), index 5 gives 20 and index
        // 6 gives 40 + 20 * 1 / 4 = 45.
        if (index >= x0 && index <= x1 && x1 > x0) {
            target = y0 + (y1 - y0) * (index - x0) / (x1 - x0);
            break;
        }
    }
    // Indexes start at 0, so restEvery 5 picks 4, 9, 14 and so on. At 50 percent a curve value of
    // 45 becomes 22, as the division drops the fraction. Zero turns rests off and also guards the
    // remainder.
    if (restEvery > 0 && (index + 1) % restEvery == 0) {
        target = target * restPercent / 100;
    }
    return target;
}

std::optional<LevelRecipe> readLevelRecipe(const std::string& text, std::string* error) {
    // Must happen before the reader is made, or a message from an earlier call would count as a
    // failure of this recipe.
    error->clear();
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        *error = std::string("not a JSON object: ") +
                 rapidjson::GetParseError_En(document.GetParseError()) + " at " +
                 std::to_string(document.GetErrorOffset());
        return std::nullopt;
    }
    RecipeReader reader(error);
    LevelRecipe recipe;
    recipe.seed = static_cast<uint32_t>(reader.integer(document, "seed", "recipe", 1, 0, 1 << 30));
    if (const Value* curve = reader.member(document, "curve", "recipe", true)) {
        recipe.curve = reader.pairs(*curve, "curve", 0, 100000);
    }
    recipe.restEvery = reader.integer(document, "restEvery", "recipe", 0, 0, 1000);
    recipe.restPercent = reader.integer(document, "restPercent", "recipe", 100, 1, 100);
    readMotifs(reader, document, recipe);
    readSections(reader, document, recipe);
    readTutorial(reader, document, recipe);
    readEditorBoards(reader, document, recipe);
    // One check is enough for the reads above, because the flag is not reset between them.
    if (reader.failed()) {
        return std::nullopt;
    }
    return recipe;
}

} // namespace leveltools
