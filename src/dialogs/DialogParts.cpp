// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogParts.h"

#include "platform/Prompts.h"
#include "widgets/ClickLabel.h"
#include "widgets/Controls.h"
#include "widgets/ProgramInfo.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

static void InitDialogResources()
{
    Q_INIT_RESOURCE(dialogs);
}

namespace DialogParts {

namespace {

constexpr char CaptionProperty[] = "caption";

// Walks a caption as a label shows it: "&&" is one "&", a single "&" marks the next
// character as underlined and is not shown, a trailing "&" shows nothing.
template <typename F>
void ForEachShown(const QString &caption, F &&shown)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        bool underline = false;
        if (caption.at(i) == QLatin1Char('&')) {
            if (++i == caption.size())
                break;
            underline = caption.at(i) != QLatin1Char('&');
        }
        shown(caption.at(i), underline);
    }
}

QString RichCaption(const QString &caption)
{
    // Blanks are kept as they are, as in a plain label.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    ForEachShown(caption, [&](QChar c, bool underline) {
        const QString text = c == QLatin1Char('\n') ? QStringLiteral("<br>") : QString(c).toHtmlEscaped();
        html += underline ? QStringLiteral("<u>%1</u>").arg(text) : text;
    });
    return html + QStringLiteral("</span>");
}

} // namespace

void EnsurePictures()
{
    static const bool done = (InitDialogResources(), true);
    Q_UNUSED(done);
}

QPixmap Picture(const QString &name, QSize size, bool keepAspect)
{
    EnsurePictures();
    QSvgRenderer renderer(QStringLiteral(":/dialogs/pictures/%1.svg").arg(name));
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSizeF drawn = size;
    if (keepAspect && !renderer.defaultSize().isEmpty())
        drawn = QSizeF(renderer.defaultSize()).scaled(size, Qt::KeepAspectRatio);
    QPainter painter(&pixmap);
    renderer.render(&painter,
                    QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    return pixmap;
}

ClickLabel *LinkPicture(QWidget *parent, const char *name, const QRect &geometry, const QString &picture,
                        const QString &purpose, const QString &link, bool keepAspect)
{
    auto *control = MakeControl<ClickLabel>(parent, name, geometry);
    control->setPixmap(Picture(picture, geometry.size(), keepAspect));
    control->setCursor(Qt::PointingHandCursor);
    control->setAccessibleName(purpose);
    control->setToolTip(purpose);
    if (!link.isEmpty())
        control->setProperty(HelpKeyword, link);
    return control;
}

QString LinkOf(const QObject *control)
{
    return control ? control->property(HelpKeyword).toString() : QString();
}

void SetCaption(QLabel *label, const QString &caption)
{
    label->setProperty(CaptionProperty, caption);
    label->setTextFormat(Qt::RichText);
    label->setText(RichCaption(caption));
    label->setAccessibleName(ShownText(caption));
}

QString Caption(const QLabel *label)
{
    return label->property(CaptionProperty).toString();
}

QString ShownText(const QString &caption)
{
    QString shown;
    ForEachShown(caption, [&](QChar c, bool) { shown += c; });
    return shown;
}

void ShowDonationAddress(QWidget *parent, const QString &prompt)
{
    Prompts::Current().Input(parent, QStringLiteral("Support Us"), prompt + QStringLiteral("\r\rThanks!"),
                             ProgramInfo::DonationAddress);
}

} // namespace DialogParts
