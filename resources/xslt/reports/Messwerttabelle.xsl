<?xml version="1.0" encoding="UTF-8"?>
<!--
  The stations of the monthly and the daily report: station block, annual totals with the
  computed figures, and the table of the station's values. Includes the page frame.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tq="urn:tavir-quantitativ:report" exclude-result-prefixes="tq">

  <xsl:include href="Seitenrahmen.xsl"/>

  <!--
    Messwerte: the chosen stations, each with its block, annual totals and value table.
      Stationen     the stations shown, in document order
      Liste         'monatswerte' or 'tageswerte': the list the value table is built from
  -->
  <xsl:template name="Messwerte">
    <xsl:param name="Stationen"/>
    <xsl:param name="Liste"/>
    <xsl:for-each select="$Stationen">
      <xsl:if test="position() &gt;= $p_TeilVon and ($p_TeilBis = 0 or position() &lt;= $p_TeilBis)">
        <xsl:call-template name="Messstellenblock">
          <xsl:with-param name="MitJahreswerten" select="true()"/>
          <xsl:with-param name="TabelleFolgt" select="boolean(*[local-name() = $Liste])"/>
        </xsl:call-template>
        <xsl:for-each select="*[local-name() = $Liste]">
          <xsl:call-template name="Messwerttabelle"/>
        </xsl:for-each>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!--
    The value table of a monatswerte or tageswerte element (the current node): one column per
    quantity of the station's object kind, in reference order; water levels below the measuring
    point get a second column with the computed absolute level. The rows are sorted by month,
    then day, as numbers; odd rows have class a, even ones b.
  -->
  <xsl:template name="Messwerttabelle">
    <xsl:variable name="Taeglich" select="local-name() = 'tageswerte'"/>
    <xsl:variable name="Groessen" select="$p_InitDaten/Messgroesse/Z[OA/@Text = substring(current()/../@kennzahl, 1, 4)]"/>
    <table>
      <!-- The browser repeats the head on every printed page the table runs over. -->
      <thead>
      <tr>
        <th rowspan="2" style="text-align: center">
          <xsl:choose>
            <xsl:when test="$Taeglich">Datum</xsl:when>
            <xsl:otherwise>Monat</xsl:otherwise>
          </xsl:choose>
        </th>
        <xsl:for-each select="$Groessen">
          <th style="text-align: center">
            <xsl:if test="@Einheit = 'm_uMP'">
              <xsl:attribute name="colspan">2</xsl:attribute>
            </xsl:if>
            <xsl:choose>
              <xsl:when test="contains(@Text, '(')">
                <xsl:value-of select="substring-before(@Text, '(')"/>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="@Text"/>
              </xsl:otherwise>
            </xsl:choose>
          </th>
        </xsl:for-each>
      </tr>
      <tr style="font-size: 8pt">
        <xsl:for-each select="$Groessen">
          <th>
            <xsl:if test="contains(@Text, '(')">
              <xsl:value-of select="concat('(', substring-after(@Text, '('))"/>
            </xsl:if>
          </th>
          <xsl:if test="@Einheit = 'm_uMP'">
            <th class="calc">(NN+m)</th>
          </xsl:if>
        </xsl:for-each>
      </tr>
      </thead>
      <tbody>
      <!-- One row per mw, sorted by month and day: built in C++, a year of days per station. -->
      <xsl:value-of select="tq:wertzeilen(., $Groessen, $p_InitDaten/Monat/Z, $Kopf/@beobachtungsjahr)"
                    disable-output-escaping="yes"/>
      </tbody>
    </table>
  </xsl:template>

</xsl:stylesheet>
