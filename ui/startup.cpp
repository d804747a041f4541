#include "ui/startup.h"

#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/beam_file_open.h"
#include "ui/beam_file_save.h"
#include "ui/check_settings.h"
#include "ui/sheet_actions.h"

#include <QCoreApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QTranslator>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// The sizes that packaging/ renders from the program's SVG icon, so that none is scaled.
constexpr int rendered_sizes[] = {16, 32, 48, 64, 128, 256};

// The program's icon, each rendered size read only when a size near it is first asked for:
// the first frame needs none of them offscreen.
class ProgramIconEngine : public QIconEngine {
  public:
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const int size : rendered_sizes)
                sizes.append(QSize(size, size));
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return rendered_near(size).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return rendered_near(size).pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        rendered_near(rect.size()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

  private:
    // The smallest rendered size that covers the request, or the largest.
    QIcon& rendered_near(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        int chosen = rendered_sizes[std::size(rendered_sizes) - 1];
        for (const int rendered : rendered_sizes)
            if (rendered >= wanted) {
                chosen = rendered;
                break;
            }
        QIcon& icon = read_[chosen];
        if (icon.isNull())
            icon.addFile(QStringLiteral(":/icons/%1.png").arg(chosen), QSize(chosen, chosen));
        return icon;
    }

    std::map<int, QIcon> read_;
};

} // namespace

// Outside any namespace: Q_INIT_RESOURCE declares the resource's function where it stands.
static QIcon program_icon() {
    // The resource sits in a static library, whose resources the linker keeps only on call.
    Q_INIT_RESOURCE(app_icon);
    return QIcon(new ProgramIconEngine);
}

namespace {

// Qt's own dialogs and texts (file, print, an edit's menu) in Japanese like every text of the
// program, whatever the locale; numbers still follow the locale. Once per application.
void install_qt_translation() {
    const QString name = QStringLiteral("qtbase_ja");
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace

std::unique_ptr<TF_Main> create_windows() {
    install_qt_translation();
    // A new session starts without a member: its name belonged to the last session's beam,
    // while the project and the designer stay.
    if (beam::MemberHeading heading = check_settings::kept_heading(); !heading.member.empty()) {
        heading.member.clear();
        check_settings::keep_heading(heading);
    }
    const QIcon icon = program_icon();
    auto F_Main = std::make_unique<TF_Main>();
    F_Main->setWindowIcon(icon);
    new BeamFileOpener(*F_Main);
    new BeamFileSave(F_Main.get());
    // Made when first reached: the first calculation, at the latest.
    F_Main->set_result_window([icon, input = F_Main.get()] {
        auto* FResult = new TFResult(input);
        FResult->setWindowIcon(icon);
        new SheetActions(FResult, input);
        return FResult;
    });
    return F_Main;
}
