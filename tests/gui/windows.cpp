// The window tests' table of what the user sees in each window (windows.h), read from the tests'
// hand-written tests/windows.json, which the test programs carry as a resource.
// SPDX-License-Identifier: MIT
#include "gui/windows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>
#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace nebokal::testing {

namespace {

// The table's file, as the resource the test support library holds (tests/gui/CMakeLists.txt).
constexpr auto kTableFile = ":/nebokal/tests/windows.json";

// A field of one of the table's objects; `where` names that object in the message of a test that
// stops because the field is missing or of another kind.
class Fields {
  public:
    Fields(QJsonObject object, QString where)
        : object_(std::move(object)), where_(std::move(where)) {}

    // Typed has already stopped the test unless the value is a string, so toString() never falls
    // back to its empty default here. An empty string in the table is accepted as it stands.
    QString Text(const char* key) const {
        return Typed(key, &QJsonValue::isString, "a text").toString();
    }
    QStringList Texts(const char* key) const {
        QStringList texts;
        for (const QJsonValue& value : Array(key)) {
            // toString() would turn a number or null into an empty text without complaint, so each
            // element is checked before it is added. An empty list passes and gives an empty
            // result.
            if (!value.isString()) {
                Stop(key, "a list of texts");
            }
            texts.append(value.toString());
        }
        return texts;
    }
    // For fields that must hold exactly N texts. N cannot be deduced from the argument, so the
    // inner call Texts(key) picks the plain overload above and does not recurse.
    template <std::size_t N>
    std::array<QString, N> Texts(const char* key) const {
        const QStringList texts = Texts(key);
        // This must come before the copy: a longer list would be written past the end of the
        // array, and a shorter one would leave empty texts at its end.
        if (texts.size() != qsizetype(N)) {
            Stop(key, qPrintable(u"%1 texts"_s.arg(N)));
        }
        std::array<QString, N> fixed;
        std::copy(texts.begin(), texts.end(), fixed.begin());
        return fixed;
    }
    QJsonArray Array(const char* key) const {
        return Typed(key, &QJsonValue::isArray, "a list").toArray();
    }
    Fields Object(const char* key) const {
        return {Typed(key, &QJsonValue::isObject, "an object").toObject(),
                where_ + u'.' + QLatin1StringView(key)};
    }
    // The new path tells list elements apart in messages: "converters" at index 0 of "the table"
    // gives "the table.converters[0]", and "units" at index 2 below that gives "the
    // table.converters[0].units[2]". An index out of range stops the test as well, because
    // QJsonArray::at then returns an undefined value, which is no object.
    Fields At(const QJsonArray& array, qsizetype index, const char* key) const {
        if (!array.at(index).isObject()) {
            Stop(key, "a list of objects");
        }
        return {array.at(index).toObject(), u"%1.%2[%3]"_s.arg(where_, key).arg(index)};
    }

  private:
    // The field `key`, which `is` must hold for; the test stops, saying it is not `kind`, where
    // not.
    QJsonValue Typed(const char* key, bool (QJsonValue::*is)() const, const char* kind) const {
        // A missing key gives an undefined value, which fails each of the type checks passed in,
        // so missing and mistyped fields end in the same stop.
        const QJsonValue value = object_.value(QLatin1StringView(key));
        if (!(value.*is)()) {
            Stop(key, kind);
        }
        return value;
    }
    // The callers use the value straight after their check with no return in between, so this must
    // never come back; qFatal ends the program.
    [[noreturn]] void Stop(const char* key, const char* kind) const {
        qFatal("%s: %s in %s is not %s", kTableFile, key, qUtf8Printable(where_), kind);
    }

    QJsonObject object_;
    // The path from the root of the table to this object, lengthened by Object and At at each step
    // down.
    QString where_;
};

// Reads and parses the resource anew on each call; the callers below keep what they build in
// statics, so each of them does this once. The Fields returned holds its own QJsonObject and needs
// neither the file nor the document afterwards.
Fields Table() {
    QFile file(QString::fromLatin1(kTableFile));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("%s: %s", kTableFile, qUtf8Printable(file.errorString()));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A list at the root is valid JSON and parses without error, hence the separate test for an
    // object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qFatal("%s, at byte %d: %s", kTableFile, int(error.offset),
               qUtf8Printable(error.errorString()));
    }
    return {document.object(), u"the table"_s};
}

Side SideOf(const Fields& row) {
    const QString side = row.Text("resultSide");
    // The return below takes everything but "right" as left, so without this check a misspelt
    // side, or "Right", would pass as kLeft.
    if (side != u"right" && side != u"left") {
        qFatal("%s: resultSide is \"%s\", not \"right\" or \"left\"", kTableFile,
               qUtf8Printable(side));
    }
    return side == u"right" ? Side::kRight : Side::kLeft;
}

// The initialisers follow the order of the fields in SeenConverter, as designated initialisers
// must. Units and sample start empty and are filled below, since they are read from nested
// objects.
SeenConverter ConverterFrom(const Fields& row) {
    SeenConverter converter{
        .name = row.Text("name"),
        .title = row.Text("title"),
        .launcherButton = row.Text("launcherButton"),
        .launcherButtonDescription = row.Text("launcherButtonDescription"),
        .prompt = row.Text("prompt"),
        .entryName = row.Text("entryName"),
        .entryDescription = row.Text("entryDescription"),
        .unitsName = row.Text("unitsName"),
        .unitsTitle = row.Text("unitsTitle"),
        .resultsTitle = row.Text("resultsTitle"),
        .units = {},
        .resultOrder = row.Texts<4>("resultOrder"),
        .readingOrder = row.Texts<4>("readingOrder"),
        .resultSide = SideOf(row),
        .tabOrder = row.Texts("tabOrder"),
        .sample = {},
    };
    const QJsonArray units = row.Array("units");
    // The loop below writes one array slot for each unit in the file, so the counts must agree
    // first: a fifth unit would land past the end.
    if (units.size() != qsizetype(converter.units.size())) {
        qFatal("%s: converter %s has %d units, not 4", kTableFile, qUtf8Printable(converter.name),
               int(units.size()));
    }
    for (qsizetype i = 0; i < units.size(); ++i) {
        const Fields unit = row.At(units, i, "units");
        converter.units[std::size_t(i)] = {.item = unit.Text("item"),
                                           .result = unit.Text("result"),
                                           .explanationName = unit.Text("explanationName")};
    }
    const Fields sample = row.Object("sample");
    converter.sample = {.entry = sample.Text("entry"),
                        .unit = sample.Text("unit"),
                        .results = sample.Texts("results")};
    return converter;
}

}  // namespace

// The table is read at the first call and kept until the program ends, so the span, and references
// to its rows, stay valid between calls. The rows keep the order of the file.
std::span<const SeenConverter> ConverterWindows() {
    static const std::vector<SeenConverter> rows = [] {
        const Fields table = Table();
        const QJsonArray converters = table.Array("converters");
        std::vector<SeenConverter> read;
        for (qsizetype i = 0; i < converters.size(); ++i) {
            read.push_back(ConverterFrom(table.At(converters, i, "converters")));
        }
        return read;
    }();
    return rows;
}

// The match is exact, including case, and the first row wins if a name occurs twice. The reference
// points into the static rows behind the span, not into the local span.
const SeenConverter& ConverterNamed(QStringView name) {
    const auto rows = ConverterWindows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const SeenConverter& r) { return r.name == name; });
    if (row == rows.end()) {
        qFatal("no converter is called %s", qUtf8Printable(name.toString()));
    }
    return *row;
}

const SeenLauncher& LauncherRow() {
    static const SeenLauncher launcher = [] {
        const Fields row = Table().Object("launcher");
        SeenLauncher seen{.title = row.Text("title"),
                          .quit = row.Text("quit"),
                          .quitName = row.Text("quitName"),
                          .quitDescription = row.Text("quitDescription"),
                          .about = row.Text("about"),
                          .aboutName = row.Text("aboutName"),
                          .aboutDescription = row.Text("aboutDescription"),
                          .tabOrder = {}};
        // The launcher's Tab order is derived, not read from its own object: the converters'
        // button captions in table order, then quit and about. Two converters would give four
        // stops. ConverterWindows does not call back here, so the two statics cannot wait on each
        // other.
        for (const SeenConverter& converter : ConverterWindows()) {
            seen.tabOrder.append(converter.launcherButton);
        }
        seen.tabOrder << seen.quitName << seen.aboutName;
        return seen;
    }();
    return launcher;
}

const SeenAbout& AboutRow() {
    static const SeenAbout about = [] {
        // Object returns a Fields with its own data, so the temporary from Table() may end with
        // this statement.
        const Fields row = Table().Object("aboutWindow");
        return SeenAbout{.title = row.Text("title"), .ok = row.Text("ok")};
    }();
    return about;
}

}  // namespace nebokal::testing
