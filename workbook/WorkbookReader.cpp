/*
 * Streams one worksheet out of a zipped workbook as vectors of cells. Start does the work that
 * both ways of opening share: it reads the sheet list and the relationships, picks the sheet,
 * loads the shared strings and date styles whole, and only then opens the sheet's part, since the
 * archive has one current file at a time. Next pulls XML tokens from that open part and resolves
 * string indexes and styles against the loaded tables. Faults go into one Error text, which Next
 * checks first, so reading does not resume after one.
 */
#include "workbook/WorkbookReader.h"

#include "workbook/ExcelDates.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

namespace {

// A sheet's r:id is looked up by this namespace and not by the prefix, which a file may choose
// freely.
constexpr auto RelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A part name as the relationships give it ("worksheets/sheet1.xml" beside
// xl/workbook.xml, or "/xl/worksheets/sheet1.xml") as the zip names it.
QString PartName(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString name = QStringLiteral("xl/") + target;
    // "../" is rare but allowed
    while (name.contains(QLatin1String("/../"))) {
        const qsizetype up = name.indexOf(QLatin1String("/../"));
        // For xl/../custom/a.xml up is 2 and parent is -1, so the first six characters go and
        // custom/a.xml is left.
        const qsizetype parent = name.lastIndexOf(QLatin1Char('/'), up - 1);
        name.remove(parent + 1, up + 4 - parent - 1);
    }
    return name;
}

// The text of an element whose content is text runs (<t>), as a shared
// string's <si> and an inline string's <is> hold it; phonetic runs are left out.
QString RunsText(QXmlStreamReader &xml)
{
    QString text;
    int phonetic = 0;
    // The reader must stand on the opening tag and is left on the matching closing one. The name
    // is copied because the view dies with the next token.
    const QStringView end = xml.name();
    const QString endName = end.toString();
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

} // namespace

// Members are destroyed from the last to the first, so their order matters: Xml reads from
// SheetFile, SheetFile from Zip, and Zip from Buffer, which points into Bytes.
struct TWorkbookReader::TState {
    QByteArray Bytes;
    QBuffer Buffer;
    std::unique_ptr<QuaZip> Zip;
    std::unique_ptr<QuaZipFile> SheetFile;
    QXmlStreamReader Xml;
    QStringList Sheets;
    // Same order and length as Sheets, so one index serves both.
    QStringList SheetParts;
    QString Sheet;
    QStringList Shared;
    std::vector<bool> DateStyles; // by style index
    bool Date1904 = false;
    long Row = 0;
    QString Error;

    // The whole part, or an empty array with Error set.
    bool ReadPart(const QString &name, QByteArray &bytes, bool required)
    {
        // A missing part that is not required returns false with Error left empty; callers look at
        // Error to tell it from a damaged one.
        if (!Zip->setCurrentFile(name, QuaZip::csInsensitive)) {
            if (required)
                Error = QStringLiteral("в книге нет части %1: это не книга Excel (.xlsx) или она повреждена").arg(name);
            return false;
        }
        QuaZipFile file(Zip.get());
        if (!file.open(QIODevice::ReadOnly)) {
            Error = QStringLiteral("не удалось распаковать %1: книга повреждена").arg(name);
            return false;
        }
        bytes = file.readAll();
        file.close();
        // The zip library reports a checksum mismatch on closing, so the bytes count as read only
        // after this test.
        if (file.getZipError() != UNZ_OK) {
            Error = QStringLiteral("не удалось распаковать %1: книга повреждена").arg(name);
            return false;
        }
        return true;
    }

    void XmlFault(const QXmlStreamReader &xml, const QString &part)
    {
        Error = QStringLiteral("книга повреждена: %1, строка %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString());
    }

    // Fills the sheet list, the date system and partsById, which maps relationship ids to part
    // names. Two extra keys, #shared and #styles, hold the parts that are found by their type
    // instead of an id.
    bool ReadWorkbook(QHash<QString, QString> &partsById)
    {
        QByteArray bytes;
        if (!ReadPart(QStringLiteral("xl/workbook.xml"), bytes, true))
            return false;
        QXmlStreamReader xml(bytes);
        QStringList ids;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("sheet")) {
                Sheets << xml.attributes().value(QLatin1String("name")).toString();
                ids << xml.attributes().value(QLatin1String(RelationshipsNs), QLatin1String("id")).toString();
            } else if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView flag = xml.attributes().value(QLatin1String("date1904"));
                Date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
            }
        }
        if (xml.hasError()) {
            XmlFault(xml, QStringLiteral("xl/workbook.xml"));
            return false;
        }
        QByteArray rels;
        ReadPart(QStringLiteral("xl/_rels/workbook.xml.rels"), rels, false);
        if (!Error.isEmpty())
            return false;
        QXmlStreamReader relsXml(rels);
        while (!relsXml.atEnd())
            if (relsXml.readNext() == QXmlStreamReader::StartElement && relsXml.name() == QLatin1String("Relationship")) {
                const QXmlStreamAttributes a = relsXml.attributes();
                // Only the end of the type is compared, because the strict and transitional forms
                // of the format begin it differently.
                const QString type = a.value(QLatin1String("Type")).toString();
                const QString part = PartName(a.value(QLatin1String("Target")).toString());
                partsById.insert(a.value(QLatin1String("Id")).toString(), part);
                if (type.endsWith(QLatin1String("/sharedStrings")))
                    partsById.insert(QStringLiteral("#shared"), part);
                else if (type.endsWith(QLatin1String("/styles")))
                    partsById.insert(QStringLiteral("#styles"), part);
            }
        // An id with no relationship falls back to the usual name by position: the second sheet
        // becomes xl/worksheets/sheet2.xml.
        for (qsizetype i = 0; i < Sheets.size(); ++i)
            SheetParts << partsById.value(ids[i], QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1));
        return true;
    }

    // Cells refer to these strings by position, so every si element adds an entry, even an empty
    // one. A workbook without the part is no fault, as its texts may all be inline.
    bool ReadSharedStrings(const QString &part)
    {
        QByteArray bytes;
        if (!ReadPart(part, bytes, false))
            return Error.isEmpty();
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("sst")) {
                    const qsizetype unique = xml.attributes().value(QLatin1String("uniqueCount")).toLongLong();
                    // The declared count is only a hint; the cap of 1048576 keeps a wrong one from
                    // claiming huge memory up front.
                    Shared.reserve(std::min<qsizetype>(unique, 1 << 20));
                } else if (xml.name() == QLatin1String("si")) {
                    Shared << RunsText(xml);
                }
            }
        if (xml.hasError()) {
            XmlFault(xml, part);
            return false;
        }
        return true;
    }

    // A cell's style number is an index into cellXfs, so DateStyles gets one entry for each xf
    // there, in order. The xf elements of cellStyleXfs are another list and would shift the
    // indexes, hence the inCellXfs flag.
    bool ReadStyles(const QString &part)
    {
        QByteArray bytes;
        if (!ReadPart(part, bytes, false))
            return Error.isEmpty();
        QXmlStreamReader xml(bytes);
        QHash<int, QString> codes;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt"))
                    codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    // Custom codes are already known, as the format puts numFmts before cellXfs; a
                    // built-in id usually has no code here and is judged by its number.
                    DateStyles.push_back(IsDateFormat(id, codes.value(id)));
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (xml.hasError()) {
            XmlFault(xml, part);
            return false;
        }
        return true;
    }
};

TWorkbookReader::TWorkbookReader() : State(std::make_unique<TState>()) {}

// Defined here because unique_ptr needs the whole TState to delete it. The sheet is closed before
// the archive it is read from.
TWorkbookReader::~TWorkbookReader()
{
    if (State->SheetFile)
        State->SheetFile->close();
    if (State->Zip)
        State->Zip->close();
}

bool TWorkbookReader::Open(const QString &fileName, const QString &sheet)
{
    State->Zip = std::make_unique<QuaZip>(fileName);
    return Start(sheet);
}

// The bytes are kept in State because rows are unzipped from them at each Next, after this call
// has returned.
bool TWorkbookReader::OpenBytes(const QByteArray &bytes, const QString &sheet)
{
    State->Bytes = bytes;
    State->Buffer.setBuffer(&State->Bytes);
    State->Zip = std::make_unique<QuaZip>(&State->Buffer);
    return Start(sheet);
}

// Expects Zip to be made but not yet open. Nothing gathered earlier is cleared, so a reader serves
// one opening only.
bool TWorkbookReader::Start(const QString &sheet)
{
    TState &s = *State;
    if (!s.Zip->open(QuaZip::mdUnzip)) {
        s.Error = QStringLiteral("файл не открывается как книга Excel (.xlsx): это не архив zip");
        return false;
    }
    QHash<QString, QString> parts;
    if (!s.ReadWorkbook(parts))
        return false;
    if (s.Sheets.isEmpty()) {
        s.Error = QStringLiteral("в книге нет ни одного листа");
        return false;
    }
    qsizetype index = 0;
    if (!sheet.isEmpty()) {
        // The exact name is tried first; ignoring case is the second choice and takes the first
        // match in the workbook's order.
        index = s.Sheets.indexOf(sheet);
        if (index < 0)
            for (qsizetype i = 0; i < s.Sheets.size() && index < 0; ++i)
                if (s.Sheets[i].compare(sheet, Qt::CaseInsensitive) == 0)
                    index = i;
        if (index < 0) {
            s.Error = QStringLiteral("в книге нет листа «%1»; листы: %2").arg(sheet, s.Sheets.join(QStringLiteral(", ")));
            return false;
        }
    }
    s.Sheet = s.Sheets[index];
    // The usual part names stand in when the relationships do not give them.
    if (!s.ReadSharedStrings(parts.value(QStringLiteral("#shared"), QStringLiteral("xl/sharedStrings.xml")))
        || !s.ReadStyles(parts.value(QStringLiteral("#styles"), QStringLiteral("xl/styles.xml"))))
        return false;
    const QString part = s.SheetParts[index];
    if (!s.Zip->setCurrentFile(part, QuaZip::csInsensitive)) {
        s.Error = QStringLiteral("в книге нет листа «%1» (%2): книга повреждена").arg(s.Sheet, part);
        return false;
    }
    s.SheetFile = std::make_unique<QuaZipFile>(s.Zip.get());
    if (!s.SheetFile->open(QIODevice::ReadOnly)) {
        s.Error = QStringLiteral("не удалось распаковать лист «%1»: книга повреждена").arg(s.Sheet);
        return false;
    }
    // From here the XML reader unzips the sheet as it goes, so the sheet is not held whole in
    // memory.
    s.Xml.setDevice(s.SheetFile.get());
    return true;
}

QStringList TWorkbookReader::SheetNames() const { return State->Sheets; }
QString TWorkbookReader::SheetName() const { return State->Sheet; }
bool TWorkbookReader::Date1904() const { return State->Date1904; }
long TWorkbookReader::RowNumber() const { return State->Row; }
QString TWorkbookReader::Error() const { return State->Error; }

// Runs through tokens until a row with at least one filled cell closes, and leaves the reader
// there for the next call. Rows with nothing in them are passed over, so RowNumber may jump. On
// false, cells may hold part of a row, and Failed tells a fault from the end of the sheet.
bool TWorkbookReader::Next(std::vector<TWorkbookCell> &cells)
{
    TState &s = *State;
    cells.clear();
    if (!s.Error.isEmpty() || !s.SheetFile)
        return false;
    QXmlStreamReader &xml = s.Xml;
    bool inRow = false;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == QLatin1String("row")) {
                inRow = true;
                nextColumn = 0;
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                // A row without a number follows the last one: after row 5 it is 6.
                s.Row = r.isEmpty() ? s.Row + 1 : r.toLong();
            } else if (inRow && name == QLatin1String("c")) {
                const QXmlStreamAttributes a = xml.attributes();
                const QStringView reference = a.value(QLatin1String("r"));
                int column = reference.isEmpty() ? nextColumn : ColumnOfReference(reference);
                // Cells must come from left to right: after C5 nextColumn is 3, so a B5 (column 1)
                // or a second C5 is a fault. A negative column means a reference with no letters
                // or one past XFD.
                if (column < 0 || column < nextColumn) {
                    s.Error = QStringLiteral("книга повреждена: ячейка «%1» в строке %2 листа").arg(reference).arg(s.Row);
                    return false;
                }
                nextColumn = column + 1;
                // The type read once, as a letter: the attributes die with the next token.
                const QStringView t = a.value(QLatin1String("t"));
                const char type = t.isEmpty() || t == QLatin1String("n") ? 'n'
                                  : t == QLatin1String("s")              ? 's'
                                  : t == QLatin1String("str")            ? 'f'
                                  : t == QLatin1String("inlineStr")      ? 'i'
                                  : t == QLatin1String("b")              ? 'b'
                                  : t == QLatin1String("e")              ? 'e'
                                  : t == QLatin1String("d")              ? 'd'
                                                                         : 'n';
                // A missing style attribute reads as 0, the first entry of cellXfs.
                const qsizetype style = a.value(QLatin1String("s")).toInt();
                TWorkbookCell cell;
                QString value;
                bool hasValue = false, inlineText = false;
                // Each child is consumed together with its closing tag, so the first end seen by
                // this loop is the cell's own.
                while (!xml.atEnd()) {
                    const QXmlStreamReader::TokenType inner = xml.readNext();
                    if (inner == QXmlStreamReader::StartElement) {
                        if (xml.name() == QLatin1String("v")) {
                            value = xml.readElementText();
                            hasValue = true;
                        } else if (xml.name() == QLatin1String("is")) {
                            value = RunsText(xml);
                            // Inline runs count as text whatever the t attribute says.
                            hasValue = inlineText = true;
                        } else {
                            // Left unskipped, a formula's closing tag would end the loop before
                            // the value after it is read.
                            xml.skipCurrentElement(); // a formula, an extension
                        }
                    } else if (inner == QXmlStreamReader::EndElement) {
                        break;
                    }
                }
                if (hasValue) {
                    if (type == 's') {
                        bool ok = false;
                        const qsizetype at = value.toLongLong(&ok);
                        if (!ok || at < 0 || at >= s.Shared.size()) {
                            s.Error = QStringLiteral("книга повреждена: ячейка %1%2 ссылается на строку, которой нет")
                                          .arg(ColumnLetters(column)).arg(s.Row);
                            return false;
                        }
                        cell = TWorkbookCell::Text(s.Shared[at]);
                    } else if (inlineText || type == 'f' || type == 'i') {
                        cell = TWorkbookCell::Text(value);
                    } else if (type == 'b') {
                        cell = {TCellKind::Boolean, value};
                    } else if (type == 'e') {
                        cell = {TCellKind::Error, value};
                    } else if (type == 'd') {
                        // An ISO date, as some writers store one: kept as Excel's serial.
                        const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
                        const QDate day = moment.isValid() ? moment.date() : QDate::fromString(value, Qt::ISODate);
                        if (day.isValid()) {
                            // 2024-01-01T12:00 gives 45292 + 43200000 / 86400000 = 45292.5, and
                            // seventeen digits bring the same double back. The serial is counted
                            // in the workbook's own system, so it reads like its other dates.
                            const double serial = DateToExcelSerial(day, s.Date1904)
                                                  + (moment.isValid() ? moment.time().msecsSinceStartOfDay() / 86400000.0 : 0);
                            cell = {TCellKind::Date, QString::number(serial, 'g', 17)};
                        } else {
                            cell = TWorkbookCell::Text(value);
                        }
                    } else if (!value.isEmpty()) {
                        // A style outside the table makes a plain number, not a fault.
                        const bool date = style >= 0 && std::size_t(style) < s.DateStyles.size() && s.DateStyles[std::size_t(style)];
                        cell = {date ? TCellKind::Date : TCellKind::Number, value};
                    }
                }
                if (cell.Kind != TCellKind::Empty) {
                    // Grown only for a filled cell, so the last one is not empty: A and D filled
                    // give four cells, with B and C Empty between them.
                    if (cells.size() <= std::size_t(column))
                        cells.resize(std::size_t(column) + 1);
                    cells[std::size_t(column)] = std::move(cell);
                }
            }
        } else if (token == QXmlStreamReader::EndElement && inRow && xml.name() == QLatin1String("row")) {
            inRow = false;
            if (!cells.empty())
                return true;
        }
    }
    // A sheet that breaks off lands here as well, since the reader reports a premature end as an
    // error.
    if (xml.hasError()) {
        s.XmlFault(xml, QStringLiteral("лист «%1»").arg(s.Sheet));
        return false;
    }
    return false;
}
