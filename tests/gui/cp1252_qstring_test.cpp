// The Unicode edge: bytes to characters and back.
#include <QTest>

#include "gui/cp1252_qstring.h"

using vantiro::gui::Cp1252FromQString;
using vantiro::gui::Cp1252Holdable;
using vantiro::gui::Cp1252HoldsAll;
using vantiro::gui::PathFromQString;
using vantiro::gui::QStringFromCp1252;
using vantiro::gui::QStringFromPath;

// A round trip alone would also pass if two bytes swapped characters both ways, so the tables
// below pin single characters as well.
class Cp1252QStringTest : public QObject {
  Q_OBJECT

 private slots:
  void everyByteSurvivesTheRoundTrip() {
    std::string bytes;
    // The counter is an int because an 8-bit one would wrap at 256 and never end the loop.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const QString text = QStringFromCp1252(bytes);
    // One character per byte: nothing is dropped at the NUL byte, and no byte becomes a surrogate
    // pair.
    QCOMPARE(text.size(), 256);
    QVERIFY(Cp1252HoldsAll(text));
    QCOMPARE(Cp1252FromQString(text), bytes);
  }

  void bytesReadAsTheirCharacters_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("sim") << QStringLiteral("sim");
    QTest::newRow("accents") << QByteArray("\xe7\xe3o \xe9") << QStringLiteral("ção é");
    QTest::newRow("euro and quotes") << QByteArray("\x80\x93\x94") << QStringLiteral("€“”");
    QTest::newRow("no-break space") << QByteArray("\xa0") << QString(QChar(0x00A0));
    // The code page gives byte 81 no character, so it takes the control character of the same
    // number and can still be written back unchanged.
    QTest::newRow("undefined byte 81") << QByteArray("\x81") << QString(QChar(0x0081));
  }
  void bytesReadAsTheirCharacters() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(QStringFromCp1252(bytes.toStdString()), text);
  }

  void charactersTheCodePageLacksTakeTheirNearest_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("double acute") << QStringLiteral("ő") << QByteArray("o");
    QTest::newRow("ogonek capital") << QStringLiteral("Ą") << QByteArray("A");
    QTest::newRow("cjk") << QStringLiteral("中") << QByteArray("?");
    // A character outside the Basic Multilingual Plane is one character, not two.
    QTest::newRow("emoji") << QStringLiteral("a😀b") << QByteArray("a?b");
    // Half of a surrogate pair is no character by itself, yet it still gives one byte.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
  }
  void charactersTheCodePageLacksTakeTheirNearest() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // This holds for a row only if its text has at least one character the code page lacks.
    QVERIFY(!Cp1252HoldsAll(text));
    QCOMPARE(QByteArray::fromStdString(Cp1252FromQString(text)), bytes);
    // The mapped text must equal the saved bytes read back: "a😀b" gives "a?b" both ways.
    QCOMPARE(Cp1252Holdable(text), QStringFromCp1252(bytes.toStdString()));
  }

  void pathsKeepTheirSpelling() {
    const QString path = QStringLiteral("/tmp/protocolos/condição 1.txt");
    // Paths are UTF-8, not the code page: ç is the two bytes c3 a7 here, where Cp1252FromQString
    // would give the single byte e7.
    QCOMPARE(PathFromQString(path), std::string("/tmp/protocolos/condi\xc3\xa7\xc3\xa3o 1.txt"));
    QCOMPARE(QStringFromPath(PathFromQString(path)), path);
  }
};

QTEST_GUILESS_MAIN(Cp1252QStringTest)
#include "cp1252_qstring_test.moc"
