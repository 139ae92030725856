<?xml version="1.0" encoding="UTF-8"?>
<!-- "Report - Messpunkte": every station with its measuring points. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tq="urn:tavir-quantitativ:report" exclude-result-prefixes="tq">

  <xsl:include href="Seitenrahmen.xsl"/>

  <xsl:template match="/">
    <xsl:call-template name="Seite">
      <xsl:with-param name="Ueberschrift" select="'Anlagenüberwachung - Reverideveve Messdaten - Messpunkte'"/>
      <xsl:with-param name="MitDateiname" select="true()"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="/" mode="Inhalt">
    <xsl:for-each select="$Kopf/messstelle">
      <xsl:if test="position() &gt;= $p_TeilVon and ($p_TeilBis = 0 or position() &lt;= $p_TeilBis)">
        <xsl:call-template name="Messstellenblock">
          <xsl:with-param name="TabelleFolgt" select="boolean(messpunkte)"/>
        </xsl:call-template>
        <xsl:apply-templates select="messpunkte"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!--
    Sorted by the survey date (its parts split at points and blanks: day, month, year and a time
    of day that may follow the year), then by height. A date without a time comes before the
    same date with one.
  -->
  <xsl:template match="messpunkte">
    <table>
      <!-- The browser repeats the head on every printed page the table runs over. -->
      <thead>
      <tr>
        <th class="a">Art des Messpunktes</th>
        <th class="a">Sonstiges</th>
        <th class="a" style="text-align: center">Messpunkthöhe (NN+m)</th>
        <th class="a">Tag der Einmessung</th>
      </tr>
      </thead>
      <tbody>
      <xsl:for-each select="mp">
        <xsl:sort data-type="number" select="substring-before(concat(substring-after(substring-after(normalize-space(translate(@gem_am, '.', ' ')), ' '), ' '), ' '), ' ')"/>
        <xsl:sort data-type="number" select="substring-before(substring-after(normalize-space(translate(@gem_am, '.', ' ')), ' '), ' ')"/>
        <xsl:sort data-type="number" select="substring-before(normalize-space(translate(@gem_am, '.', ' ')), ' ')"/>
        <xsl:sort data-type="number" select="substring-before(concat(substring-after(substring-after(substring-after(normalize-space(translate(@gem_am, '.', ' ')), ' '), ' '), ' '), ':'), ':')"/>
        <xsl:sort data-type="number" select="substring-before(concat(substring-after(substring-after(substring-after(substring-after(normalize-space(translate(@gem_am, '.', ' ')), ' '), ' '), ' '), ':'), ':'), ':')"/>
        <xsl:sort data-type="number" select="tq:wert(@hoehe, $p_InitDaten/Messgroesse/Z[@Attr = 'mph'])"/>
        <tr style="font-size: 8pt">
          <xsl:call-template name="Zeilenklasse"/>
          <td><xsl:value-of select="$p_InitDaten/Messpunktart/Z[@Code = current()/@art]/@Text"/></td>
          <td><xsl:copy-of select="tq:umbrechbar(@art_text)"/></td>
          <td class="r">
            <xsl:call-template name="Zahl">
              <xsl:with-param name="Text" select="@hoehe"/>
              <xsl:with-param name="Groesse" select="$p_InitDaten/Messgroesse/Z[@Attr = 'mph']"/>
            </xsl:call-template>
          </td>
          <td><xsl:copy-of select="tq:umbrechbar(@gem_am)"/></td>
        </tr>
      </xsl:for-each>
      </tbody>
    </table>
  </xsl:template>

</xsl:stylesheet>
