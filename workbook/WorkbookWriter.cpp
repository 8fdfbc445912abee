/*
 * Builds a workbook of one sheet in memory as a zip. The constructor opens the archive and leaves
 * the sheet's part open; BeginRow, Cell or Number, and EndRow then add XML to Pending, which Spill
 * hands to the compressor in pieces. Finish closes the sheet, adds the small remaining parts and
 * closes the archive, and only then are the bytes whole. Texts go inline into their cells, so no
 * table of strings has to be kept. An error is stored when it happens and makes Finish fail, so
 * the row calls return nothing.
 */
#include "workbook/WorkbookWriter.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QDateTime>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace {

constexpr auto MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr auto RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr auto PackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// Style 1 shows a date, style 2 a date with its time (Excel's built-in formats 14 and 22).
constexpr int DateStyle = 1;
// Both numbers are positions in the cellXfs list of StylesPart, so the two places change together.
constexpr int DateTimeStyle = 2;

// What XML 1.0 cannot carry: control characters other than tab and line breaks.
QString XmlSafe(const QString &text)
{
    // A text with nothing to drop is returned without building a new string.
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') {
            QString safe;
            safe.reserve(text.size());
            for (const QChar d : text)
                if (d.unicode() >= 0x20 || d == u'\t' || d == u'\n' || d == u'\r')
                    safe += d;
            return safe;
        }
    return text;
}

// Each Override must name its part just as the constructor and Finish store it; the relationship
// parts are covered by the rels default.
QByteArray ContentTypes()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "</Types>";
}

QByteArray PackageRelationships()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"")
           + PackageRelNs
           + "\"><Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>";
}

// WorkbookPart refers to its sheet by the rId1 given here.
QByteArray WorkbookRelationships()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"")
           + PackageRelNs
           + "\"><Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
             "Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
             "Target=\"styles.xml\"/></Relationships>";
}

QByteArray WorkbookPart(const QString &sheetName, bool date1904)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(QLatin1String(MainNs));
    xml.writeNamespace(QLatin1String(RelNs), QStringLiteral("r"));
    xml.writeStartElement(QLatin1String(MainNs), QStringLiteral("workbook"));
    // No workbookPr means the 1900 system, so the element is needed only for 1904; the format
    // wants it before sheets.
    if (date1904) {
        xml.writeEmptyElement(QLatin1String(MainNs), QStringLiteral("workbookPr"));
        xml.writeAttribute(QStringLiteral("date1904"), QStringLiteral("1"));
    }
    xml.writeStartElement(QLatin1String(MainNs), QStringLiteral("sheets"));
    xml.writeEmptyElement(QLatin1String(MainNs), QStringLiteral("sheet"));
    xml.writeAttribute(QStringLiteral("name"), sheetName);
    xml.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    xml.writeAttribute(QLatin1String(RelNs), QStringLiteral("id"), QStringLiteral("rId1"));
    xml.writeEndDocument();
    return bytes;
}

// The cellXfs entries are numbered by their order: 0 general, 1 date, 2 date with time. Excel
// reserves the first two fills for none and gray125, so both are listed.
QByteArray StylesPart()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet xmlns=\"")
           + MainNs
           + "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
             "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
             "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
             "<xf numFmtId=\"22\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
             "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
             "</styleSheet>";
}

} // namespace

// The order of declaration matters: ZipDevice is built on Zipped, Zip on ZipDevice and Xml on
// Pending. Sheet comes after Zip, so it is destroyed before the archive it writes to.
struct TWorkbookWriter::TState {
    QString SheetName;
    bool Date1904 = false;
    QByteArray Zipped;
    QBuffer ZipDevice{&Zipped};
    QuaZip Zip{&ZipDevice};
    std::unique_ptr<QuaZipFile> Sheet;
    // The sheet's text is made in a string and handed to the zip a piece at a
    // time: a writer on a device encodes and writes at every call.
    QString Pending;
    QXmlStreamWriter Xml{&Pending};
    long Row = 0;
    int Column = 0;
    int Written = 0; // the column after the last cell written in the row
    QString Reference;
    QString Error;

    // Needs the sheet's part closed, as the archive takes one file at a time. Some compression
    // errors show only on closing, hence the second test.
    bool Part(const QString &name, const QByteArray &bytes)
    {
        QuaZipFile file(&Zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(bytes) != bytes.size()) {
            Error = QStringLiteral("не удалось сжать часть книги %1").arg(name);
            return false;
        }
        file.close();
        if (file.getZipError() != ZIP_OK) {
            Error = QStringLiteral("не удалось сжать часть книги %1").arg(name);
            return false;
        }
        return true;
    }

    // A cell's reference is written only after a gap: readers place a cell
    // without one right after the one before it.
    void Ref()
    {
        // Call right after the c element is started, while its tag still takes attributes. In row
        // 5 with A filled and B empty, A leaves Written at 1; C comes with Column 2, so C5 is
        // written out, and D after it needs none.
        if (Column != Written) {
            Reference = ColumnLetters(Column);
            Reference += QString::number(Row);
            Xml.writeAttribute(QStringLiteral("r"), Reference);
        }
        Written = Column + 1;
    }
};

TWorkbookWriter::TWorkbookWriter(const QString &sheetName, bool date1904) : State(std::make_unique<TState>())
{
    TState &s = *State;
    // Excel refuses a sheet name longer than 31 characters or with []:*?/\ in it.
    QString name = sheetName;
    // Replaced one for one: Q1/Q2 becomes Q1_Q2.
    for (const QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(bad, u'_');
    s.SheetName = name.isEmpty() ? QStringLiteral("Лист1") : name.left(31);
    s.Date1904 = date1904;
    s.Zip.setUtf8Enabled(true);
    // After a failure here rows may still be added: Spill throws them away and Finish returns
    // false.
    if (!s.Zip.open(QuaZip::mdCreate)) {
        s.Error = QStringLiteral("не удалось начать книгу: %1").arg(s.Zip.getZipError());
        return;
    }
    // The sheet is the first entry of the archive and stays open until Finish, so the other parts
    // have to wait until then.
    s.Sheet = std::make_unique<QuaZipFile>(&s.Zip);
    // The fastest level: a sheet of text compresses well at any, and level 1
    // spends a third of the time of the default.
    if (!s.Sheet->open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("xl/worksheets/sheet1.xml")), nullptr, 0,
                       Z_DEFLATED, 1)) {
        s.Error = QStringLiteral("не удалось начать лист книги");
        return;
    }
    s.Xml.writeStartDocument(QStringLiteral("1.0"), true);
    // Rows and cells are written later with bare names and fall under this default namespace.
    s.Xml.writeDefaultNamespace(QLatin1String(MainNs));
    s.Xml.writeStartElement(QLatin1String(MainNs), QStringLiteral("worksheet"));
    s.Xml.writeStartElement(QLatin1String(MainNs), QStringLiteral("sheetData"));
}

TWorkbookWriter::~TWorkbookWriter()
{
    if (State->Sheet && State->Sheet->isOpen())
        State->Sheet->close();
    if (State->Zip.isOpen())
        State->Zip.close();
}

QString TWorkbookWriter::Error() const
{
    return State->Error;
}

// Every call takes the next number, so a row left without cells keeps its place. Pair it with
// EndRow, which closes whichever element is innermost.
void TWorkbookWriter::BeginRow()
{
    TState &s = *State;
    ++s.Row;
    s.Column = 0;
    s.Written = 0;
    s.Xml.writeStartElement(QStringLiteral("row"));
    s.Xml.writeAttribute(QStringLiteral("r"), QString::number(s.Row));
}

// Cells go from left to right. An Empty one writes nothing but still moves Column, and the gap
// makes Ref name the next written cell.
void TWorkbookWriter::Cell(const TWorkbookCell &cell)
{
    TState &s = *State;
    QXmlStreamWriter &xml = s.Xml;
    switch (cell.Kind) {
    case TCellKind::Empty: break;
    case TCellKind::Text:
        xml.writeStartElement(QStringLiteral("c"));
        s.Ref();
        xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        xml.writeStartElement(QStringLiteral("is"));
        xml.writeStartElement(QStringLiteral("t"));
        // front and back need a non-empty value; TWorkbookCell::Text sees to that by making an
        // empty string an Empty cell. Without preserve, spaces at the ends may be lost on reading.
        if (cell.Value.front().isSpace() || cell.Value.back().isSpace())
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        // Excel holds at most 32 767 characters in a cell.
        xml.writeCharacters(XmlSafe(cell.Value.left(32767)));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        break;
    case TCellKind::Number:
    case TCellKind::Date:
    case TCellKind::Boolean:
    case TCellKind::Error:
        xml.writeStartElement(QStringLiteral("c"));
        s.Ref();
        // The stored digits choose the format: 45292 has no point and shows a date, 45292.5 a date
        // with its time.
        if (cell.Kind == TCellKind::Date)
            xml.writeAttribute(QStringLiteral("s"), QString::number(cell.Value.contains(QLatin1Char('.')) ? DateTimeStyle : DateStyle));
        else if (cell.Kind == TCellKind::Boolean)
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
        else if (cell.Kind == TCellKind::Error)
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("e"));
        // Written as stored, without rounding, so a number copied from another workbook keeps its
        // digits.
        xml.writeTextElement(QStringLiteral("v"), cell.Value);
        xml.writeEndElement();
        break;
    }
    ++s.Column;
}

void TWorkbookWriter::Number(qint64 value)
{
    Cell(TWorkbookCell::Number(QString::number(value)));
}

void TWorkbookWriter::EndRow()
{
    State->Xml.writeEndElement();
    // The limit of 65536 characters is tested only between rows: a piece may be longer, but one
    // spilled here ends with a whole row.
    if (State->Pending.size() >= (1 << 16))
        Spill();
}

void TWorkbookWriter::Spill()
{
    TState &s = *State;
    const QByteArray bytes = s.Pending.toUtf8();
    // After an error nothing more is written, yet Pending is still emptied, so memory does not
    // grow with the rows that follow.
    if (s.Error.isEmpty() && s.Sheet && s.Sheet->write(bytes) != bytes.size())
        s.Error = QStringLiteral("не удалось сжать лист книги");
    // The writer only appends: emptied, the string keeps its room for the next piece.
    s.Pending.resize(0);
}

// Call once, after the last EndRow. The caller's bytes are changed only on success.
bool TWorkbookWriter::Finish(QByteArray &bytes)
{
    TState &s = *State;
    if (!s.Error.isEmpty())
        return false;
    // Closes sheetData and worksheet; their closing tags land in Pending, hence one more Spill.
    s.Xml.writeEndDocument();
    Spill();
    // Sheet exists here: a constructor that did not get as far as making it left Error set, and
    // the test above returned.
    s.Sheet->close();
    if (s.Sheet->getZipError() != ZIP_OK && s.Error.isEmpty())
        s.Error = QStringLiteral("не удалось сжать лист книги");
    if (!s.Error.isEmpty())
        return false;
    if (!s.Part(QStringLiteral("[Content_Types].xml"), ContentTypes()) || !s.Part(QStringLiteral("_rels/.rels"), PackageRelationships())
        || !s.Part(QStringLiteral("xl/workbook.xml"), WorkbookPart(s.SheetName, s.Date1904))
        || !s.Part(QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRelationships())
        || !s.Part(QStringLiteral("xl/styles.xml"), StylesPart()))
        return false;
    // Closing writes the zip's central directory; until then Zipped is not a readable archive.
    s.Zip.close();
    if (s.Zip.getZipError() != ZIP_OK) {
        s.Error = QStringLiteral("не удалось закрыть книгу");
        return false;
    }
    bytes = s.Zipped;
    return true;
}
