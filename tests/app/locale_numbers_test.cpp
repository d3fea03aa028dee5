// Numbers on screen and in the exports are the same bytes whatever the desktop's locale: CTest
// runs this once in the C locale and once in a locale with a decimal comma.
#include <clocale>

#include "main_window_support.h"
#include "report_window.h"

using namespace test_support;

namespace {

// A formula column; a run made while formulas are shown gives it no number pattern, so its
// values are written as plain numbers once values are shown again.
const char kLog[] =
    "T,QRVLOG,\"Sales\",\"North\",3,3,0,0,SUMMARY,SUM,GRID,ZERO\r"
    "C,1,\"Item\",9,0,0,F\r"
    "C,2,\"Price\",6,1,0,F,DEC,2\r"
    "C,3,\"Total\",9,3,0,F,DEC,2,=,\"C2*2\"\r"
    "V,1,1,C,\"Pens\",2,C,\"Paper, A4\",3,C,\"Ink\"\r"
    "V,2,1,N,0.75,2,N,6.375,3,N,-1.25e-7\r"
    "V,3,1,N,1.5,2,N,12.75,3,N,-2.5e-07\r";

const char kScreen[] =
    "   Item    Price   Total   \n"
    "   Pens    0.75     1.5    \n"
    "Paper, A4  6.38    12.75   \n"
    "   Ink     0.00   -2.5e-07 \n";
const char kTextFile[] =
    "Item\tPrice\tTotal\t\n"
    "Pens\t0.75\t1.5\t\n"
    "Paper, A4\t6.38\t12.75\t\n"
    "Ink\t0.00\t-2.5e-07\t\n";
const char kCsvFile[] =
    "Item,Price,Total,\n"
    "Pens,0.75,1.5,\n"
    "\"Paper, A4\",6.38,12.75,\n"
    "Ink,0.00,-2.5e-07,\n";

app::QLConsolidatorForm& Main() {
    return app::QLConsolidatorFormInstance();
}

app::ReportForm& Report() {
    return app::ReportFormInstance();
}

}  // namespace

class LocaleNumbersTest : public QObject {
    Q_OBJECT

    BoundWindowHost host_;

  private slots:
    void init() { StartAfresh(); }
    void cleanup() { StartAfresh(); }

    // The run under test must really be in the locale it was started for.
    void theLocaleIsInForce() {
        const QByteArray expected = qgetenv("QC_EXPECTED_DECIMAL_POINT");
        if (expected.isEmpty()) QSKIP("started without a locale to check");
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), expected);
    }

    void numbersWithoutPatternShowAndExportAsInTheCLocale() {
        DataFolder data;
        data.Write("north.qlg", kLog);
        OpenMainWindowOn(data.Text());
        Click(Main().cmdSelectAll());
        Click(Main().cmdAdd());

        // Process, Show Formulas, Done, then Process again with formulas shown.
        Click(Main().cmdProcess());
        QVERIFY(QTest::qWaitForWindowActive(&Report()));
        Click(Report().cmdShowFormulas());
        Click(Report().cmdDone());
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        Click(Main().cmdProcess());
        QVERIFY(QTest::qWaitForWindowActive(&Report()));
        Click(Report().cmdShowValues());
        QCOMPARE(Report().lstResults().Text(), std::string(kScreen));

        Click(Report().cmdTextExport());
        Click(Report().cmdCSVExport());
        QCOMPARE(ReadFile(data.Text() + "QuorvelConsolidation.txt"), std::string(kTextFile));
        QCOMPARE(ReadFile(data.Text() + "QuorvelConsolidation.csv"), std::string(kCsvFile));
        QCOMPARE(Messages().Messages(),
                 (std::vector<std::string>{"Text file written to \nQuorvelConsolidation",
                                           "CSV file written to QuorvelConsolidation"}));
    }
};

QC_TEST_MAIN(LocaleNumbersTest)
#include "locale_numbers_test.moc"
