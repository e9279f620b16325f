// The shipped graphical templates draw charts: run as the report thread runs them and shown in the
// HTML view, their boxes stand where a pedigree and a descendant tree put them, joined by lines.
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/widgets/CppWebBrowser.h"
#include "tests/reports/ui/ReportUiFixture.h"

namespace {

namespace fs = std::filesystem;
using persontest::Date;
using reportuitest::ReportUiTest;

const fs::path kGraphic = fs::path(ORVELIN_TEST_DIR) / "../../../data/Orvelin-sjablonen/Grafische rapporten";

class GraphicTemplatesTest : public ReportUiTest {
 protected:
  void SetUp() override {
    ReportUiTest::SetUp();
    form_.reset(CreateForm<TForm>(nullptr));
    form_->SetClientWidth(1200);
    form_->SetClientHeight(800);
    browser_ = new TCppWebBrowser(form_.get());
    browser_->SetParent(form_.get());
    browser_->SetAlign(alClient);
    form_->Show();
  }
  void TearDown() override {
    form_.reset();
    ReportUiTest::TearDown();
  }

  // Runs the template for `start` and shows the page it wrote.
  void Show(const char* name, uint32_t start) {
    const std::string page = RunInThread(kGraphic / name, start);
    const std::string file = templates + "/grafiek.html";
    testsupport::WriteBytes(file, page);
    browser_->Navigate(U(file));
    ASSERT_TRUE(browser_->WaitUntilLoaded());
  }

  // The value of a script run beside the page.
  QVariant Js(const QString& script) {
    auto value = std::make_shared<std::optional<QVariant>>();
    QWebEngineView* view = browser_->Handle()->findChild<QWebEngineView*>();
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [value](const QVariant& v) { *value = v; });
    for (int i = 0; i < 1000 && !*value; ++i) {
      QEventLoop pause;
      QTimer::singleShot(10, &pause, &QEventLoop::quit);
      pause.exec();
    }
    EXPECT_TRUE(*value) << script.toStdString();
    return value->value_or(QVariant());
  }

  // Gives `child` (of generation `generation`) parents up to generation `last`, each with a long
  // name and years of birth and death, as old noble lines have them.
  void AddAncestors(uint32_t child, int generation, int last) {
    if (generation == last) return;
    const uint32_t father = Person(u"Louis Antoine Henri Philippe", u"de Bourbon-Condé", Geslacht::Man, Date(12, 8, 1620));
    const uint32_t mother = Person(u"Marie-Thérèse Charlotte", u"d'Orléans-Longueville", Geslacht::Vrouw, Date(3, 11, 1624));
    for (const uint32_t parent : {father, mother}) {
      PERSOON_REC dead = Rec(parent);
      dead.DeathDate = Date(30, 12, 1699);
      dead.SetFlag(PersoonFlag::Deceased, true);
      ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(parent), dead));
    }
    const uint32_t marriage = Couple(father, mother);
    ASSERT_TRUE(Link(father, child, RelatieType::Kind, marriage));
    ASSERT_TRUE(Link(mother, child, RelatieType::Kind, marriage));
    AddAncestors(father, generation + 1, last);
    AddAncestors(mother, generation + 1, last);
  }

  TOwnedPtr<TForm> form_;
  TCppWebBrowser* browser_ = nullptr;
};

// Kees's parents stand in the next column, the father above and the mother below him, and each
// line runs from Kees's right edge to the left edge of a parent's box.
TEST_F(GraphicTemplatesTest, ThePedigreeJoinsEachChildToItsParents) {
  Show("Kwartierstaat (Grafisch).qsj", kees);
  const QVariantMap chart =
      Js(QStringLiteral(
             "(function(){var box=function(n){var r=document.querySelector('.kaart[data-nr=\"'+n+'\"]').getBoundingClientRect();"
             "return {l:r.left,r:r.right,t:r.top,b:r.bottom,y:(r.top+r.bottom)/2};};"
             "var svg=document.querySelector('svg.lijnen').getBoundingClientRect();"
             "var lines=Array.prototype.map.call(document.querySelectorAll('svg.lijnen path'),function(p){"
             "var a=p.getPointAtLength(0),e=p.getPointAtLength(p.getTotalLength());"
             "return {nr:p.getAttribute('data-nr'),x1:a.x+svg.left,y1:a.y+svg.top,x2:e.x+svg.left,y2:e.y+svg.top};});"
             "return {boxes:document.querySelectorAll('.kaart').length,self:box(1),father:box(2),mother:box(3),lines:lines};})()"))
          .toMap();
  EXPECT_EQ(chart["boxes"].toInt(), 3);
  const QVariantMap self = chart["self"].toMap();
  const QVariantMap father = chart["father"].toMap();
  const QVariantMap mother = chart["mother"].toMap();
  EXPECT_GT(father["l"].toDouble(), self["r"].toDouble());
  EXPECT_LT(father["y"].toDouble(), self["y"].toDouble());
  EXPECT_GT(mother["y"].toDouble(), self["y"].toDouble());
  EXPECT_LT(father["b"].toDouble(), mother["t"].toDouble());  // boxes do not overlap
  const QVariantList lines = chart["lines"].toList();
  ASSERT_EQ(lines.size(), 2);
  for (const QVariant& item : lines) {
    const QVariantMap line = item.toMap();
    const QVariantMap parent = line["nr"].toString() == "2" ? father : mother;
    EXPECT_NEAR(line["x1"].toDouble(), self["r"].toDouble(), 1.5);
    EXPECT_NEAR(line["y1"].toDouble(), self["y"].toDouble(), 1.5);
    EXPECT_NEAR(line["x2"].toDouble(), parent["l"].toDouble(), 1.5);
    EXPECT_NEAR(line["y2"].toDouble(), parent["y"].toDouble(), 1.5);
  }
}

// Over five generations every card holds its text: a long name is shown whole in the cards of
// one row's height too, and the years below it are never cut off.
TEST_F(GraphicTemplatesTest, EveryPedigreeCardHoldsItsNameAndYears) {
  const uint32_t self = Person(u"Louis", u"de Bourbon", Geslacht::Man, Date(5, 9, 1638));
  AddAncestors(self, 1, 5);
  Show("Kwartierstaat (Grafisch).qsj", self);
  const QVariantList cards =
      Js(QStringLiteral(
             "Array.prototype.map.call(document.querySelectorAll('.kaart'),function(k){"
             "var c=k.getBoundingClientRect(),d=k.querySelector('.data').getBoundingClientRect(),n=k.querySelector('.naam');"
             "return {nr:k.getAttribute('data-nr'),cut:k.scrollHeight>k.clientHeight+1,nameCut:n.scrollHeight>n.clientHeight+1,"
             "years:k.querySelector('.data').textContent,inside:d.bottom<=c.bottom-1&&d.height>0};})"))
          .toList();
  ASSERT_EQ(cards.size(), 31);
  for (const QVariant& item : cards) {
    const QVariantMap card = item.toMap();
    SCOPED_TRACE("card " + card["nr"].toString().toStdString());
    EXPECT_FALSE(card["cut"].toBool());
    EXPECT_FALSE(card["nameCut"].toBool());
    EXPECT_TRUE(card["inside"].toBool());
    const QString born = card["nr"].toInt() == 1 ? "1638" : card["nr"].toInt() % 2 ? "1624" : "1620";
    EXPECT_TRUE(card["years"].toString().startsWith("* " + born)) << card["years"].toString().toStdString();
  }
}

// Jan's children stand side by side below him; a line goes down from Jan and one up to each
// child, and the cross line spans from the first child's middle to the last one's.
TEST_F(GraphicTemplatesTest, TheDescendantTreeHangsTheChildrenBelowTheirParent) {
  Show("Parenteel (Grafisch).qsj", jan);
  const QVariantMap tree =
      Js(QStringLiteral(
             "(function(){var r=function(e){var b=e.getBoundingClientRect();return {l:b.left,r:b.right,t:b.top,b:b.bottom,"
             "x:(b.left+b.right)/2};};"
             "var root=document.querySelector('ul.wortel > li.tak');"
             "var kids=Array.prototype.map.call(root.querySelectorAll(':scope > ul.rij > li.tak > .kaart'),r);"
             "var down=root.querySelector(':scope > svg.onder line');"
             "var shown=function(l){return getComputedStyle(l).visibility!=='hidden';};"
             "var cross=Array.prototype.filter.call(root.querySelectorAll(':scope > ul.rij > li.tak > svg.boven line.links,"
             ":scope > ul.rij > li.tak > svg.boven line.rechts'),shown).map(function(l){return r(l);});"
             "return {parent:r(root.querySelector(':scope > .kaart')),kids:kids,down:r(down),cross:cross};})()"))
          .toMap();
  const QVariantMap parent = tree["parent"].toMap();
  const QVariantList kids = tree["kids"].toList();
  ASSERT_EQ(kids.size(), 3);
  double left = 1e9;
  double right = -1e9;
  for (int i = 0; i < kids.size(); ++i) {
    const QVariantMap kid = kids[i].toMap();
    EXPECT_GT(kid["t"].toDouble(), parent["b"].toDouble());
    if (i > 0) {
      EXPECT_GE(kid["l"].toDouble(), kids[i - 1].toMap()["r"].toDouble());
    }
    left = std::min(left, kid["x"].toDouble());
    right = std::max(right, kid["x"].toDouble());
  }
  EXPECT_NEAR(tree["down"].toMap()["x"].toDouble(), parent["x"].toDouble(), 1.5);
  double crossLeft = 1e9;
  double crossRight = -1e9;
  for (const QVariant& part : tree["cross"].toList()) {
    crossLeft = std::min(crossLeft, part.toMap()["l"].toDouble());
    crossRight = std::max(crossRight, part.toMap()["r"].toDouble());
  }
  EXPECT_NEAR(crossLeft, left, 1.5);
  EXPECT_NEAR(crossRight, right, 1.5);
}

}  // namespace
