<?xml version="1.0" encoding="UTF-8"?>
<!-- What the three diagram pages share: the scripts they load from the program's folder, the
     page data and value rows handed to the chart script, and for the pages with one chart per
     quantity the check boxes and the chart rows.

     Every text and number that reaches a script goes through json:string or json:number, so
     nothing from the document can end the script element or become code. A value is read as
     the plausibility check reads it (tq:wert), so the charts plot what the tables show. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:json="urn:tavir-quantitativ:json"
                xmlns:tq="urn:tavir-quantitativ:report" exclude-result-prefixes="json tq">

  <xsl:include href="Seitenrahmen.xsl"/>

  <!-- The station shown and the quantities that apply to its object kind, in reference order. -->
  <xsl:variable name="station" select="//messstelle[@ID = $p_MsId][1]"/>
  <xsl:variable name="groessen"
                select="$p_InitDaten/Messgroesse/Z[OA/@Text = substring($station/@kennzahl, 1, 4)]"/>
  <!-- The hidden charts' Attrs, each between blanks, to be found as " Attr ". -->
  <xsl:variable name="ausgeblendet" select="concat(' ', $p_Ausgeblendet, ' ')"/>

  <!-- The frame of a diagram page: the shared page with the header table, then, in mode
       "Inhalt", the station's table and its annual totals (no computed rows) followed by the
       page's own template "Diagramm", called with the station as the current node. -->
  <xsl:template name="DiagrammSeite">
    <xsl:call-template name="Seite">
      <xsl:with-param name="Ueberschrift" select="'Anlagenüberwachung - Reverideveve Messdaten'"/>
      <xsl:with-param name="Kopfzusatz">
        <xsl:call-template name="Diagrammstil"/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- A chart is printed whole on one page: its row (or box) moves to the next page when it
       does not fit. The cells carry the grey and each its own frame, not their table, so that
       the space a moved row leaves at the foot of a page stays blank: with collapsed borders
       the browser draws the table's bottom edge there too. A check box keeps to its label at
       the end of a line. -->
  <xsl:template name="Diagrammstil">
    <style type="text/css">
TABLE.diagramme { background-color: transparent; border: none; border-collapse: separate;
                  border-spacing: 0; }
TABLE.diagramme TD { background-color: #DCDCDC; border: 1pt solid #C0C0C0; }
TABLE.diagramme TR, DIV.diagramm { break-inside: avoid; }
LABEL.auswahl { display: inline-block; white-space: nowrap; }
</style>
  </xsl:template>

  <xsl:template match="/" mode="Inhalt">
    <xsl:for-each select="$station">
      <br/>
      <xsl:call-template name="Messstellentabelle"/>
      <xsl:call-template name="Jahreswerttabelle"/>
      <xsl:call-template name="Diagramm"/>
    </xsl:for-each>
  </xsl:template>

  <!-- A quantity's name: a level below the measuring point is plotted as absolute level. -->
  <xsl:template name="Groessenname">
    <xsl:param name="groesse"/>
    <xsl:choose>
      <xsl:when test="$groesse/@Einheit = 'm_uMP'"><xsl:value-of select="$groesse/@Text1"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$groesse/@Text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Chart.js and the chart script from the program's folder. A folder given as a system path
       with "/" is already a URL reference; a drive path becomes a file URL. The attribute
       data-tavir-skript lets a saved page take the scripts in (MakeSelfContained). -->
  <xsl:template name="DiagrammSkripte">
    <xsl:variable name="ordner">
      <xsl:choose>
        <xsl:when test="starts-with($p_AppShortDir, '/')">
          <xsl:value-of select="$p_AppShortDir"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="concat('file:///', translate($p_AppShortDir, '\', '/'))"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <script data-tavir-skript="chart.min.js" nonce="{$p_Nonce}" src="{$ordner}chart.min.js"></script>
    <script data-tavir-skript="Diagramme.js" nonce="{$p_Nonce}" src="{$ordner}Diagramme.js"></script>
  </xsl:template>

  <!-- The page's data as the global object "seite": separators, month names, year. -->
  <xsl:template name="Seitendaten">
    <xsl:text>var seite = {"dezimal": </xsl:text>
    <xsl:value-of select="json:string($p_Decimal_Sep)"/>
    <xsl:text>, "tausender": </xsl:text>
    <xsl:value-of select="json:string($p_Thousands_Sep)"/>
    <xsl:text>, "jahr": </xsl:text>
    <xsl:value-of select="json:number(/quantitative_messdaten/kopf/@beobachtungsjahr)"/>
    <xsl:text>, "monate": [</xsl:text>
    <xsl:for-each select="$p_InitDaten/Monat/Z">
      <xsl:if test="position() &gt; 1">, </xsl:if>
      <xsl:value-of select="json:string(@Kurzname)"/>
    </xsl:for-each>
    <xsl:text>]};&#10;</xsl:text>
  </xsl:template>

  <!-- One quantity's value rows: {"m", "t", "wert", "mph"}, every row, its value and height as
       the check takes them (null for what it refuses); the chart script decides which of them
       it can plot. -->
  <xsl:template name="Reihe">
    <xsl:param name="groesse"/>
    <xsl:param name="zeilen"/>
    <xsl:variable name="attr" select="string($groesse/@Attr)"/>
    <xsl:text>{"name": </xsl:text>
    <xsl:variable name="name">
      <xsl:call-template name="Groessenname">
        <xsl:with-param name="groesse" select="$groesse"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:value-of select="json:string($name)"/>
    <xsl:text>, "absolut": </xsl:text>
    <xsl:value-of select="boolean($groesse/@Einheit = 'm_uMP')"/>
    <xsl:text>, "zeilen": [</xsl:text>
    <xsl:for-each select="$zeilen">
      <xsl:if test="position() &gt; 1">, </xsl:if>
      <xsl:text>{"m": </xsl:text>
      <xsl:value-of select="json:number(@m)"/>
      <xsl:text>, "t": </xsl:text>
      <xsl:value-of select="json:number(@t)"/>
      <xsl:text>, "wert": </xsl:text>
      <xsl:value-of select="json:number(tq:wert(@*[name() = $attr], $groesse))"/>
      <xsl:text>, "mph": </xsl:text>
      <xsl:value-of select="json:number(tq:wert(@mph, $groessen[@Attr = 'mph']))"/>
      <xsl:text>}</xsl:text>
    </xsl:for-each>
    <xsl:text>]}</xsl:text>
  </xsl:template>

  <!-- The pages with one chart per quantity (monthly and daily values): check boxes for the
       quantities with values, a table row per applicable quantity holding its chart, and the
       script that draws them with the chart script's function "zeichnen". The check boxes'
       onclick runs by its hash in Seitenrechte: a change to its text needs a new hash there. -->
  <xsl:template name="GroessenDiagramme">
    <xsl:param name="zeilen"/>
    <xsl:param name="zeichnen"/>
    <!-- Rows left out of the charts for their date, named below the check boxes. -->
    <xsl:param name="ausgelassen" select="/.."/>
    <p>
      <xsl:for-each select="$groessen">
        <xsl:variable name="attr" select="string(@Attr)"/>
        <xsl:if test="$zeilen/@*[name() = $attr]">
          <label class="auswahl">
            <input type="checkbox" value="tr_{$attr}"
                   onclick="document.getElementById(this.value).style.display = this.checked ? '' : 'none';">
              <xsl:if test="not(contains($ausgeblendet, concat(' ', $attr, ' ')))">
                <xsl:attribute name="checked">checked</xsl:attribute>
              </xsl:if>
            </input>
            <xsl:variable name="name">
              <xsl:call-template name="Groessenname">
                <xsl:with-param name="groesse" select="."/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:value-of select="concat(translate($name, ' ', '&#160;'), '&#160;')"/>
          </label>
        </xsl:if>
      </xsl:for-each>
    </p>
    <xsl:if test="$ausgelassen">
      <p>
        <xsl:text>Nicht gezeichnet, da das Datum ungültig ist: die Tageswerte vom </xsl:text>
        <xsl:for-each select="$ausgelassen">
          <xsl:if test="position() &gt; 1">, </xsl:if>
          <xsl:value-of select="concat(@t, '.', @m, '.')"/>
        </xsl:for-each>
      </p>
    </xsl:if>
    <table class="diagramme">
      <xsl:for-each select="$groessen">
        <xsl:variable name="attr" select="string(@Attr)"/>
        <tr id="tr_{$attr}">
          <xsl:if test="contains($ausgeblendet, concat(' ', $attr, ' '))">
            <xsl:attribute name="style">display: none</xsl:attribute>
          </xsl:if>
          <xsl:if test="$zeilen/@*[name() = $attr]">
            <td>
              <div style="position: relative; width: 100%; height: 80mm">
                <canvas id="mschart_{$attr}"></canvas>
              </div>
            </td>
          </xsl:if>
        </tr>
      </xsl:for-each>
    </table>
    <xsl:call-template name="DiagrammSkripte"/>
    <script nonce="{$p_Nonce}">
      <xsl:call-template name="Seitendaten"/>
      <xsl:for-each select="$groessen">
        <xsl:variable name="attr" select="string(@Attr)"/>
        <xsl:if test="$zeilen/@*[name() = $attr]">
          <xsl:value-of select="concat('TavirDiagramme.', $zeichnen, '(seite, ')"/>
          <xsl:value-of select="json:string(concat('mschart_', $attr))"/>
          <xsl:text>, </xsl:text>
          <xsl:call-template name="Reihe">
            <xsl:with-param name="groesse" select="."/>
            <xsl:with-param name="zeilen" select="$zeilen"/>
          </xsl:call-template>
          <xsl:text>);&#10;</xsl:text>
        </xsl:if>
      </xsl:for-each>
    </script>
  </xsl:template>

</xsl:stylesheet>
