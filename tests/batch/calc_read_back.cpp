/*
 * Converts a workbook to flat ODF by running Calc as a child process, then reads the first sheet
 * out of the resulting XML. The bytes overload writes a temporary file and hands its path to the
 * other overload, which runs the conversion and passes the output to FlatOdfReader. The reader
 * makes one forward pass over a shared XML stream, so styles must be met before the columns and
 * cells that name them. Failures come back in the sheet's error text.
 */
#include "tests/batch/calc_read_back.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstring>
#include <map>

namespace {

// Far more than a test's table; a longer run of empty rows or cells is the sheet's end.
constexpr int repeat_cap = 1000;
constexpr int column_cap = 64;

// The suffix picks the factor and is cut off before parsing: "12.7mm" becomes 12.7 * 0.1 = 1.27. A
// missing length or another unit gives 0.
double to_cm(const QString& length) {
    const std::pair<const char*, double> units[] = {
        {"cm", 1}, {"mm", 0.1}, {"in", 2.54}, {"pt", 2.54 / 72}};
    for (const auto& [unit, cm] : units)
        if (length.endsWith(QLatin1String(unit)))
            return length.chopped(int(std::strlen(unit))).toDouble() * cm;
    return 0;
}

// Each read_ helper starts with the stream on its element's start tag and returns with it on the
// matching end tag, so a caller's loop can simply go on.
class FlatOdfReader {
  public:
    explicit FlatOdfReader(QFile& file) : xml_(&file) {}
    CalcSheet read();

  private:
    QString attribute(const char* name) const {
        return xml_.attributes().value(QLatin1String(name)).toString();
    }
    // An absent attribute parses as 0 and is raised to 1, since an element without a repeat count
    // stands for itself once.
    int repeated(const char* name) const { return std::max(1, attribute(name).toInt()); }
    void read_style();
    void read_column();
    void read_row();
    CalcCell read_cell();
    QString read_paragraph();

    QXmlStreamReader xml_;
    std::map<QString, bool> bold_styles_;
    std::map<QString, double> column_styles_;
    CalcSheet sheet_;
};

void FlatOdfReader::read_style() {
    // Taken before the loop, because attribute() sees only the element the stream is on now.
    const QString name = attribute("style:name");
    while (xml_.readNextStartElement()) {
        if (xml_.qualifiedName() == u"style:text-properties")
            bold_styles_[name] = attribute("fo:font-weight") == u"bold";
        else if (xml_.qualifiedName() == u"style:table-column-properties")
            column_styles_[name] = to_cm(attribute("style:column-width"));
        // Steps past the child's end tag; otherwise the loop would stop there instead of at the
        // end of the style.
        xml_.skipCurrentElement();
    }
}

void FlatOdfReader::read_column() {
    const double cm = column_styles_[attribute("table:style-name")];
    for (int k = repeated("table:number-columns-repeated");
         k > 0 && int(sheet_.column_cm.size()) < column_cap; --k)
        sheet_.column_cm.push_back(cm);
    xml_.skipCurrentElement();
}

// Goes token by token rather than by child element, so text inside nested spans is kept in order.
// Runs of blanks arrive as text:s with a count, one if absent.
QString FlatOdfReader::read_paragraph() {
    QString text;
    while (!xml_.atEnd()) {
        xml_.readNext();
        if (xml_.isEndElement() && xml_.qualifiedName() == u"text:p")
            break;
        if (xml_.isCharacters())
            text += xml_.text();
        else if (xml_.isStartElement() && xml_.qualifiedName() == u"text:s")
            text += QString(std::max(1, attribute("text:c").toInt()), u' ');
        else if (xml_.isStartElement() && xml_.qualifiedName() == u"text:tab")
            text += u'\t';
        else if (xml_.isStartElement() && xml_.qualifiedName() == u"text:line-break")
            text += u'\n';
    }
    return text;
}

CalcCell FlatOdfReader::read_cell() {
    CalcCell cell;
    cell.type = attribute("office:value-type");
    cell.value = attribute("office:value").toDouble();
    cell.bold = bold_styles_[attribute("table:style-name")];
    const QString stored = attribute("office:string-value");
    QStringList paragraphs;
    while (xml_.readNextStartElement()) {
        if (xml_.qualifiedName() == u"text:p")
            paragraphs << read_paragraph();
        else
            xml_.skipCurrentElement();
    }
    // A stored string wins over the displayed paragraphs, which are otherwise joined by line
    // breaks.
    cell.text = stored.isEmpty() ? paragraphs.join(u'\n') : stored;
    return cell;
}

void FlatOdfReader::read_row() {
    const int rows = repeated("table:number-rows-repeated");
    std::vector<CalcCell> row;
    while (xml_.readNextStartElement()) {
        if (xml_.qualifiedName() != u"table:table-cell") {
            xml_.skipCurrentElement();
            continue;
        }
        const int times = repeated("table:number-columns-repeated");
        const CalcCell cell = read_cell();
        // Calc writes equal neighbours once, repeated; the row's empty end runs to the
        // sheet's last column.
        if (times <= column_cap)
            row.insert(row.end(), std::size_t(times), cell);
    }
    // Cells without a value type count as empty even when styled; gaps before the last filled cell
    // stay, so column positions hold.
    while (!row.empty() && row.back().type.isEmpty())
        row.pop_back();
    // Shorter runs of empty rows are kept, so that rows below a gap keep their index.
    if (row.empty() && rows > repeat_cap)
        return;
    for (int k = 0; k < rows; ++k)
        sheet_.rows.push_back(row);
}

CalcSheet FlatOdfReader::read() {
    bool in_table = false;
    while (!xml_.atEnd()) {
        xml_.readNext();
        // Ending at the first table's close keeps later sheets out.
        if (xml_.isEndElement() && xml_.qualifiedName() == u"table:table")
            break;
        // Elements not handled below are entered, not skipped, so rows nested in groups are still
        // found.
        if (!xml_.isStartElement())
            continue;
        if (xml_.qualifiedName() == u"style:style")
            read_style();
        else if (xml_.qualifiedName() == u"table:table")
            in_table = true;
        else if (in_table && xml_.qualifiedName() == u"table:table-column")
            read_column();
        else if (in_table && xml_.qualifiedName() == u"table:table-row")
            read_row();
    }
    if (xml_.hasError())
        sheet_.error = xml_.errorString();
    // Removes trailing empty runs too short for read_row to drop.
    while (!sheet_.rows.empty() && sheet_.rows.back().empty())
        sheet_.rows.pop_back();
    return sheet_;
}

} // namespace

CalcSheet read_back_with_calc(const QString& workbook) {
    CalcSheet failed;
    QTemporaryDir work;
    QProcess calc;
    calc.start(QStringLiteral(SOFFICE_PATH),
               {QStringLiteral("-env:UserInstallation=") +
                    QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                QStringLiteral("fods"), QStringLiteral("--outdir"), work.path(), workbook});
    // Waits up to three minutes; a timeout, a failed start and a nonzero exit code all end here.
    if (!calc.waitForFinished(180000) || calc.exitCode() != 0) {
        failed.error = QStringLiteral("%1 did not convert %2 (scripts/setup.sh installs it): %3")
                           .arg(QStringLiteral(SOFFICE_PATH), workbook,
                                calc.errorString() + QString::fromLocal8Bit(calc.readAll()));
        return failed;
    }
    // Only the last suffix is replaced: "a.b.xlsx" is looked for as "a.b.fods".
    QFile converted(
        work.filePath(QFileInfo(workbook).completeBaseName() + QStringLiteral(".fods")));
    if (!converted.open(QIODevice::ReadOnly)) {
        failed.error = converted.errorString();
        return failed;
    }
    // The sheet is returned by value, so it outlives the file and the temporary folder, which is
    // deleted on return.
    return FlatOdfReader(converted).read();
}

CalcSheet read_back_with_calc(const QByteArray& workbook) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("results.xlsx")));
    // Flushing here brings out write errors that buffering would hide until close.
    if (!file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size() ||
        !file.flush()) {
        CalcSheet failed;
        failed.error = QStringLiteral("cannot write %1").arg(file.fileName());
        return failed;
    }
    file.close();
    // The folder must live until this call returns, as Calc reads the file from it.
    return read_back_with_calc(file.fileName());
}
