// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class ClickLabel;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The About dialog: the program's name, picture and release date, the maker's links,
// the credited cheat collections and the donation address on request. It stores nothing.
class TfrmTamoAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTamoAbout(QWidget *parent = nullptr);

    static constexpr QSize ClientSize{569, 247};

    // Controls, named as designed.
    QLabel *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label6 = nullptr;
    ClickLabel *Label12 = nullptr;
    QLabel *Label5 = nullptr;
    ClickLabel *Label3 = nullptr;
    QLabel *Label13 = nullptr;
    ClickLabel *Label15 = nullptr;
    ClickLabel *Image1 = nullptr;
    QPushButton *Button1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label11 = nullptr;
    ClickLabel *Label14 = nullptr;
    QLabel *Label7 = nullptr;
    ClickLabel *Label9 = nullptr;
    QFrame *Bevel1 = nullptr;
    ClickLabel *FB28 = nullptr;
    ClickLabel *Image3 = nullptr;
    ClickLabel *Image4 = nullptr;
    QLabel *Label4 = nullptr;

private slots:
    void Label5Click2();
    void BClick2();
    void Image1Click();
    void Button1Click();

private:
    void BuildLayout();
    void BuildDevelopedBy();
    void BuildSpecialThanks();
    void wireEvents();
};
