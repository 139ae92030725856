<?xml version="1.0" encoding="UTF-8"?>
<!--
  The frame every report and diagram page shares: the page parameters, the output form, the page
  style, the header table, the station table and the annual-total table. A page includes this
  file with <xsl:include href="Seitenrahmen.xsl"/> and declares none of the parameters itself.

  Numbers in table cells have one form whatever the user's locale: at least one integer digit,
  two decimal places, a decimal comma, no thousands separator. A value is read as the
  plausibility check reads it (tq:wert, ValueRules): what the check takes shows as the number it
  stores, anything it refuses as an empty cell; sums add what it takes.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tq="urn:tavir-quantitativ:report" exclude-result-prefixes="tq">

  <xsl:output method="html" encoding="UTF-8"/>

  <!-- The root element of the reference data. -->
  <xsl:param name="p_InitDaten" select="/.."/>
  <xsl:param name="p_Dateiname" select="''"/>
  <!-- The ID of the one station a page shows; -1 for none or all. -->
  <xsl:param name="p_MsId" select="-1"/>
  <!-- The program's folder, with a closing separator, and its short form. -->
  <xsl:param name="p_AppDir" select="''"/>
  <xsl:param name="p_AppShortDir" select="''"/>
  <!-- 1: every station after the first starts on a new printed page. -->
  <xsl:param name="p_Seitenumbruch" select="0"/>
  <!-- The user's separators, for what a page formats for the user (chart axes). -->
  <xsl:param name="p_Decimal_Sep" select="','"/>
  <xsl:param name="p_Thousands_Sep" select="'.'"/>
  <!-- 1 keeps the browser's context menu. -->
  <xsl:param name="p_Debug" select="0"/>
  <!-- A fresh random word per page: only script elements carrying it run (Seitenrechte). -->
  <xsl:param name="p_Nonce" select="''"/>
  <!-- 1: comments mark where a long page may be cut into parts for printing (Teilmarke). -->
  <xsl:param name="p_Teilmarken" select="0"/>
  <!-- Printing in parts: only the stations from position p_TeilVon to p_TeilBis (from 1, among
       those the page shows), the others with their element and attributes only (StationStore.h);
       p_TeilBis 0: to the last. -->
  <xsl:param name="p_TeilVon" select="1"/>
  <xsl:param name="p_TeilBis" select="0"/>
  <!-- The charts the user hid on screen, by the Attr of their quantity, separated by blanks:
       a printed diagram page shows their check boxes unticked and leaves them out. -->
  <xsl:param name="p_Ausgeblendet" select="''"/>

  <xsl:decimal-format name="zahl" decimal-separator="," grouping-separator="."/>

  <xsl:variable name="Kopf" select="/quantitative_messdaten/kopf"/>

  <!--
    Seite: the whole page; call it from the template that matches "/". What follows the header
    table comes from the page's template matching "/" in mode "Inhalt", written straight into
    the page: a page of daily values is far too large to build first and copy then.
      Ueberschrift  the heading in bold 12 pt
      MitDateiname  true(): the line "Datei:" with p_Dateiname follows the heading (reports)
      Kopfzusatz    more content for the head (scripts, further style), optional
  -->
  <xsl:template name="Seite">
    <xsl:param name="Ueberschrift"/>
    <xsl:param name="MitDateiname" select="false()"/>
    <xsl:param name="Kopfzusatz"/>
    <html>
      <head>
        <!-- libxslt writes the meta element with the charset itself. -->
        <xsl:call-template name="Seitenrechte"/>
        <title>Anlage:&#160;&#160;&#160;<xsl:value-of select="$Kopf/@objektname"/></title>
        <xsl:call-template name="Seitenstil"/>
        <xsl:copy-of select="$Kopfzusatz"/>
      </head>
      <body>
        <xsl:if test="$p_Debug != 1">
          <xsl:attribute name="oncontextmenu">return false</xsl:attribute>
        </xsl:if>
        <xsl:call-template name="Teilmarke"/>
        <b style="font-size: 12pt"><xsl:value-of select="$Ueberschrift"/></b>
        <br/>
        <br/>
        <xsl:if test="$MitDateiname">
          <span style="font-size: 8pt"><b>Datei:</b>&#160;<xsl:copy-of select="tq:umbrechbar($p_Dateiname)"/></span>
          <br/>
        </xsl:if>
        <xsl:call-template name="Kopftabelle"/>
        <xsl:apply-templates select="/" mode="Inhalt"/>
        <xsl:call-template name="Teilmarke"/>
      </body>
    </html>
  </xsl:template>

  <!--
    Seitenrechte: the page's Content-Security-Policy, first in the head; no parameters. Scripts
    run only with the page's nonce (Chart.js, the chart script, the data script); of the inline
    handlers only the two the pages write, by their hashes: "return false" (context menu) and
    the check boxes' onclick in Diagramme.xsl; a page given no nonce runs no script at all.
    Nothing is fetched, sent or embedded.
  -->
  <xsl:template name="Seitenrechte">
    <xsl:variable name="Skripte">
      <xsl:choose>
        <xsl:when test="$p_Nonce != ''">'nonce-<xsl:value-of select="$p_Nonce"/>' 'unsafe-hashes' 'sha256-GZIcz60Uwd6wT3vaYke/atSr53TehbYAPepOa3d03Vw=' 'sha256-jjtlSkViEPGs6dFYpmWaZsC5XMmF38q+ht+YD0hf2OA='</xsl:when>
        <xsl:otherwise>'none'</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <meta http-equiv="Content-Security-Policy"
          content="default-src 'none'; script-src {$Skripte}; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'"/>
  </xsl:template>

  <!--
    Seitenstil: the style element of a page; Seite writes it, no parameters. A long word without
    blanks (a name, a remark, a path) breaks where it must (class lang, see tq:umbrechbar), so
    that no table grows past the page.

    Printed, a row never breaks between pages, nor does a station's block (class Block, see
    Messstellenblock). The grey lies on the cells, not on the table: the room a row leaves at a
    page's foot when it moves on stays white. A link of class Teil, empty, marks where a unit of
    a part printed alone begins (PagePartition.h). The body has no margin above it on paper: a
    part that goes on where the page before ended begins at the paper's margin, as that page
    would have gone on.
  -->
  <xsl:template name="Seitenstil">
    <style type="text/css">
BODY { font-family: Arial, Helvetica, "Liberation Sans", "DejaVu Sans", sans-serif; font-size: 9pt; }
TABLE { width: 165mm; font-family: Arial, Helvetica, "Liberation Sans", "DejaVu Sans", sans-serif; font-size: 9pt;
        border-bottom: 1pt solid #C0C0C0; border-right: 1pt solid #C0C0C0;
        border-collapse: collapse; }
TH, TD { padding: 1px 4px; text-align: left; vertical-align: top; background-color: #DCDCDC;
         border-top: 1pt solid #C0C0C0; border-left: 1pt solid #C0C0C0; }
TD.r { text-align: right; }
TH.a { vertical-align: middle; }
TR.a > TD { background-color: #FFFFFF; }
TR.b > TD { background-color: #F5F5F5; }
TR, .Block { break-inside: avoid; page-break-inside: avoid; }
.Vorhalt { padding-bottom: 18mm; margin-bottom: -18mm; }
A.Teil { position: absolute; width: 1px; height: 1px; }
@media print { BODY { margin-top: 0; } }
.calc { font-style: italic; color: #0000FF; text-align: right; }
.lang { overflow-wrap: anywhere; }
</style>
  </xsl:template>

  <!-- Kopftabelle: the header table of the report; Seite writes it, no parameters. -->
  <xsl:template name="Kopftabelle">
    <table>
      <tr>
        <th style="width: 32mm" nowrap="nowrap">Name der Anlage:</th>
        <td colspan="3"><xsl:copy-of select="tq:umbrechbar($Kopf/@objektname)"/></td>
      </tr>
      <tr>
        <th nowrap="nowrap">Unternehmen:</th>
        <td colspan="3"><xsl:copy-of select="tq:umbrechbar($Kopf/@betreiber)"/></td>
      </tr>
      <tr>
        <th nowrap="nowrap">Auftraggeber:</th>
        <td><xsl:value-of select="$p_InitDaten/Auftraggeber/Z[@Code = $Kopf/@auftraggeber]/@Text"/></td>
        <th nowrap="nowrap">Anlass der Messung:</th>
        <td><xsl:value-of select="$p_InitDaten/Anlass/Z[@Code = $Kopf/@anlass]/@Text"/></td>
      </tr>
      <tr>
        <th nowrap="nowrap">Beobachtungsjahr:</th>
        <td><xsl:value-of select="$Kopf/@beobachtungsjahr"/></td>
        <th style="width: 42mm" nowrap="nowrap">Anzahl der Messstellen / Wasserfassungen:</th>
        <td><xsl:value-of select="count($Kopf/messstelle)"/></td>
      </tr>
      <tr>
        <th nowrap="nowrap">Empfänger:</th>
        <td colspan="3"><xsl:copy-of select="tq:umbrechbar($Kopf/@empfaenger)"/></td>
      </tr>
      <tr>
        <th nowrap="nowrap">Betreff:</th>
        <td colspan="3"><xsl:copy-of select="tq:umbrechbar($Kopf/@betreff)"/></td>
      </tr>
    </table>
  </xsl:template>

  <!--
    Teilmarke: with p_Teilmarken 1 the comment "tavir-teil"; none otherwise. It stands after the
    body's start, before each station's block and after the content, so that the page can be
    printed in parts of whole stations (PagePartition.h).
  -->
  <xsl:template name="Teilmarke">
    <xsl:if test="$p_Teilmarken = 1">
      <xsl:comment>tavir-teil</xsl:comment>
    </xsl:if>
  </xsl:template>

  <!--
    Messstellenblock: a station's block in a report, printed on one page. When a table follows,
    its head and first rows come on that page too: the block then reaches below itself by about
    the height of a table's head and three rows (class Vorhalt, a padding), which the table
    covers again (a negative margin). Without a table to cover it, the padding would make a last
    empty page. The current node is the messstelle.
      Erste            true() for the first station of the report, which never breaks the page;
                       by default the current node's position in the caller's for-each is 1
      MitJahreswerten  true(): the annual totals with the computed rows belong to the block
      TabelleFolgt     true() when the station's table follows the block
  -->
  <xsl:template name="Messstellenblock">
    <xsl:param name="Erste" select="position() = 1"/>
    <xsl:param name="MitJahreswerten" select="false()"/>
    <xsl:param name="TabelleFolgt" select="false()"/>
    <xsl:call-template name="Teilmarke"/>
    <div class="Block">
      <xsl:if test="$TabelleFolgt">
        <xsl:attribute name="class">Block Vorhalt</xsl:attribute>
      </xsl:if>
      <xsl:if test="$p_Seitenumbruch = 1 and not($Erste)">
        <xsl:attribute name="style">page-break-before: always</xsl:attribute>
      </xsl:if>
      <p/>
      <b>Lfd. Nr. der Messstelle/Wasserfassung:&#160;<xsl:value-of select="count(preceding-sibling::messstelle) + 1"/></b>
      <xsl:call-template name="Messstellentabelle"/>
      <xsl:if test="$MitJahreswerten">
        <xsl:call-template name="Jahreswerttabelle">
          <xsl:with-param name="MitBerechnung" select="true()"/>
        </xsl:call-template>
      </xsl:if>
    </div>
  </xsl:template>

  <!--
    Messstellentabelle: the station table. The current node is the messstelle; no parameters.
    The diagrams write a line break before it.
  -->
  <xsl:template name="Messstellentabelle">
    <table>
      <tr>
        <th rowspan="2" style="width: 45mm">Messstelle/Wasserfassung:</th>
        <th>Kennzahl</th>
        <td><xsl:call-template name="Kennzahl"/></td>
        <th>Name</th>
        <td><xsl:copy-of select="tq:umbrechbar(@name)"/></td>
      </tr>
      <tr>
        <th colspan="2">Wassergewinnungsanlage:</th>
        <td colspan="2"><xsl:copy-of select="tq:umbrechbar(@wga)"/></td>
      </tr>
      <xsl:if test="string(@bemerkung) != ''">
        <tr>
          <th>Bemerkung:</th>
          <td colspan="4"><xsl:copy-of select="tq:umbrechbar(@bemerkung)"/></td>
        </tr>
      </xsl:if>
    </table>
  </xsl:template>

  <!-- Kennzahl: the current station's number, with slashes when it has its 13 digits. -->
  <xsl:template name="Kennzahl">
    <xsl:variable name="Zahl" select="string(@kennzahl)"/>
    <xsl:choose>
      <xsl:when test="string-length($Zahl) = 13">
        <xsl:value-of select="concat(substring($Zahl, 1, 4), '/', substring($Zahl, 5, 4), '/', substring($Zahl, 9))"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:copy-of select="tq:umbrechbar($Zahl)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!--
    Jahreswerttabelle: the annual totals of the station's withdrawal quantity (mg_Entn or
    mg_Abl, the first that applies to its object kind); nothing for a station without one.
    The current node is the messstelle.
      MitBerechnung  true() adds the computed rows of the reports; the diagrams show row 1 only
  -->
  <xsl:template name="Jahreswerttabelle">
    <xsl:param name="MitBerechnung" select="false()"/>
    <xsl:variable name="Groesse" select="$p_InitDaten/Messgroesse/Z[@Attr = 'mg_Entn' or @Attr = 'mg_Abl'][OA/@Text = substring(current()/@kennzahl, 1, 4)][1]"/>
    <xsl:if test="$Groesse">
      <xsl:variable name="Attr" select="string($Groesse/@Attr)"/>
      <xsl:variable name="Maximum" select="max_tageswerte/mw"/>
      <table>
        <tr>
          <th style="width: 45mm"><xsl:value-of select="$Groesse/EXT[@ExtraInfo = 'jahreswerte']/@Text"/>:</th>
          <td class="r">
            <xsl:call-template name="Zahl">
              <xsl:with-param name="Text" select="jahreswerte/mw/@*[name() = $Attr]"/>
              <xsl:with-param name="Groesse" select="$Groesse"/>
            </xsl:call-template>
          </td>
          <th style="width: 45mm"><xsl:value-of select="$Groesse/EXT[@ExtraInfo = 'max_tageswerte']/@Text"/>:</th>
          <td class="r">
            <xsl:call-template name="Zahl">
              <xsl:with-param name="Text" select="$Maximum/@*[name() = $Attr]"/>
              <xsl:with-param name="Groesse" select="$Groesse"/>
              <xsl:with-param name="Art" select="'max_tageswerte'"/>
            </xsl:call-template>
          </td>
          <td>
            <xsl:call-template name="AmDatum">
              <xsl:with-param name="Tag" select="$Maximum/@t"/>
              <xsl:with-param name="Monat" select="$Maximum/@m"/>
            </xsl:call-template>
          </td>
        </tr>
        <xsl:if test="$MitBerechnung">
          <xsl:call-template name="BerechneteJahreswerte">
            <xsl:with-param name="Groesse" select="$Groesse"/>
          </xsl:call-template>
        </xsl:if>
      </table>
    </xsl:if>
  </xsl:template>

  <!--
    The computed rows: the monthly total, the first greatest daily value with its day and, for
    withdrawals, the monthly total plus the daily values of the months without a monthly value.
    A month counts as having one when the attribute is there at all, number or not.
  -->
  <xsl:template name="BerechneteJahreswerte">
    <xsl:param name="Groesse"/>
    <xsl:variable name="Attr" select="string($Groesse/@Attr)"/>
    <xsl:variable name="Monatssumme" select="tq:summe(monatswerte/mw/@*[name() = $Attr], $Groesse)"/>
    <xsl:variable name="MonateMitWert" select="monatswerte/mw[@*[name() = $Attr]]/@m"/>
    <xsl:variable name="Maximum" select="tq:maximum(tageswerte/mw/@*[name() = $Attr], $Groesse)/.."/>
    <xsl:variable name="Entnahme" select="$Attr = 'mg_Entn'"/>
    <tr>
      <th class="calc">
        <xsl:choose>
          <xsl:when test="$Entnahme">Berechnete Summe d. monatl. Entn. (m³)</xsl:when>
          <xsl:otherwise>Berechnete Summe d. monatl. Abl. (m³)</xsl:otherwise>
        </xsl:choose>
      </th>
      <td class="calc">
        <xsl:call-template name="Zahlform">
          <xsl:with-param name="Wert" select="$Monatssumme"/>
        </xsl:call-template>
      </td>
      <th class="calc">
        <xsl:choose>
          <xsl:when test="$Entnahme">Berechnete max. Tagesentn. (m³/d)</xsl:when>
          <xsl:otherwise>Berechnete max. Tagesabl. (m³/d)</xsl:otherwise>
        </xsl:choose>
      </th>
      <td class="calc">
        <xsl:call-template name="Zahl">
          <xsl:with-param name="Text" select="$Maximum/@*[name() = $Attr]"/>
          <xsl:with-param name="Groesse" select="$Groesse"/>
        </xsl:call-template>
      </td>
      <td class="calc">
        <xsl:call-template name="AmDatum">
          <xsl:with-param name="Tag" select="$Maximum/@t"/>
          <xsl:with-param name="Monat" select="$Maximum/@m"/>
        </xsl:call-template>
      </td>
    </tr>
    <tr>
      <xsl:choose>
        <xsl:when test="$Entnahme">
          <th class="calc">Berechnete Summe d. monatl. Entn. mit Tageswerten (m³)</th>
          <td class="calc">
            <xsl:call-template name="Zahlform">
              <xsl:with-param name="Wert" select="$Monatssumme + tq:tagessumme(tageswerte/mw, $Groesse, $MonateMitWert)"/>
            </xsl:call-template>
          </td>
        </xsl:when>
        <xsl:otherwise>
          <th class="calc"/>
          <td class="calc"/>
        </xsl:otherwise>
      </xsl:choose>
      <th class="calc"/>
      <td class="calc"/>
      <td class="calc"/>
    </tr>
  </xsl:template>

  <!-- Zeilenklasse: the class of a table row: a for odd positions, b for even ones. -->
  <xsl:template name="Zeilenklasse">
    <xsl:attribute name="class">
      <xsl:choose>
        <xsl:when test="position() mod 2 = 1">a</xsl:when>
        <xsl:otherwise>b</xsl:otherwise>
      </xsl:choose>
    </xsl:attribute>
  </xsl:template>

  <!--
    Zahl: a stored Text in the number form, read as the check reads a value of the quantity
    Groesse (its Messgroesse entry; Art 'max_tageswerte' for the range of that annual value);
    empty when the check refuses it.
  -->
  <xsl:template name="Zahl">
    <xsl:param name="Text"/>
    <xsl:param name="Groesse"/>
    <xsl:param name="Art" select="''"/>
    <xsl:call-template name="Zahlform">
      <xsl:with-param name="Wert" select="tq:wert($Text, $Groesse, $Art)"/>
    </xsl:call-template>
  </xsl:template>

  <!-- Zahlform: a computed Wert in the number form; empty for NaN. -->
  <xsl:template name="Zahlform">
    <xsl:param name="Wert"/>
    <xsl:if test="$Wert = $Wert">
      <xsl:value-of select="format-number($Wert, '0,00', 'zahl')"/>
    </xsl:if>
  </xsl:template>

  <!--
    Datum: Tag and Monat with two digits each, points between, and the observation year;
    nothing when either is not a number.
  -->
  <xsl:template name="Datum">
    <xsl:param name="Tag"/>
    <xsl:param name="Monat"/>
    <xsl:if test="number($Tag) = number($Tag) and number($Monat) = number($Monat)">
      <xsl:value-of select="concat(format-number($Tag, '00'), '.', format-number($Monat, '00'), '.', $Kopf/@beobachtungsjahr)"/>
    </xsl:if>
  </xsl:template>

  <!-- AmDatum: "am", two non-breaking spaces and the Datum of Tag and Monat, or nothing. -->
  <xsl:template name="AmDatum">
    <xsl:param name="Tag"/>
    <xsl:param name="Monat"/>
    <xsl:variable name="Datum">
      <xsl:call-template name="Datum">
        <xsl:with-param name="Tag" select="$Tag"/>
        <xsl:with-param name="Monat" select="$Monat"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="string($Datum) != ''">am&#160;&#160;<xsl:value-of select="$Datum"/></xsl:if>
  </xsl:template>

</xsl:stylesheet>
