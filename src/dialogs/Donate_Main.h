// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QString>

class ClickLabel;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The donation dialog: asks for voluntary support, offers the donation, share and fan-page
// links, and keeps whether it comes up at start-up. The caller sets the donation subject
// and the product number before showing it.
class TfrmDonate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDonate(QWidget *parent = nullptr);

    void SetDonationSubject(const QString &subject) { m_subject = subject; }
    void SetProductNumber(int number) { m_productNumber = number; }

    static constexpr QSize ClientSize{422, 246};
    static inline const QString FormCaption = QStringLiteral("Support \"%s\"");

    // Controls, named as designed.
    QLabel *Label11 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Bevel1 = nullptr;
    ClickLabel *Image4 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button1 = nullptr;
    ClickLabel *FB28 = nullptr;
    ClickLabel *Image2 = nullptr;
    ClickLabel *Image3 = nullptr;
    QCheckBox *chkShow = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void Button1Click();
    void Button2Click();
    void Image2Click();
    void Image4Click();
    void FB28MouseDown();
    void FB28MouseUp();

private:
    void BuildLayout();
    void wireEvents();
    void FormShow();
    void FormClose();

    QString m_subject;
    int m_productNumber = 0;
    // The first close whose store failed keeps the dialog open; a later one closes it.
    bool m_closeFailed = false;
};
