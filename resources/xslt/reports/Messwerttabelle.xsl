<?xml version="1.0" encoding="UTF-8"?>
<!--
  The stations of the monthly and the daily report: station block, annual totals with the
  computed figures, and the table of the station's values. Includes the page frame.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="Seitenrahmen.xsl"/>

  <!--
    Messwertseite: the page with the chosen stations.
      Ueberschrift  the heading
      Stationen     the stations shown, in document order
      Liste         'monatswerte' or 'tageswerte': the list the value table is built from
  -->
  <xsl:template name="Messwertseite">
    <xsl:param name="Ueberschrift"/>
    <xsl:param name="Stationen"/>
    <xsl:param name="Liste"/>
    <xsl:call-template name="Seite">
      <xsl:with-param name="Ueberschrift" select="$Ueberschrift"/>
      <xsl:with-param name="MitDateiname" select="true()"/>
      <xsl:with-param name="Inhalt">
        <xsl:for-each select="$Stationen">
          <xsl:call-template name="Messstellenblock"/>
          <xsl:call-template name="Jahreswerttabelle">
            <xsl:with-param name="MitBerechnung" select="true()"/>
          </xsl:call-template>
          <xsl:for-each select="*[local-name() = $Liste]">
            <xsl:call-template name="Messwerttabelle"/>
          </xsl:for-each>
        </xsl:for-each>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!--
    The value table of a monatswerte or tageswerte element (the current node): one column per
    quantity of the station's object kind, in reference order; water levels below the measuring
    point get a second column with the computed absolute level.
  -->
  <xsl:template name="Messwerttabelle">
    <xsl:variable name="Taeglich" select="local-name() = 'tageswerte'"/>
    <xsl:variable name="Groessen" select="$p_InitDaten/Messgroesse/Z[OA/@Text = substring(current()/../@kennzahl, 1, 4)]"/>
    <table>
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
      <xsl:for-each select="mw">
        <xsl:sort data-type="number" select="@m"/>
        <xsl:sort data-type="number" select="@t"/>
        <xsl:variable name="Zeile" select="."/>
        <tr style="font-size: 8pt">
          <xsl:call-template name="Zeilenklasse"/>
          <td>
            <xsl:choose>
              <xsl:when test="$Taeglich">
                <xsl:call-template name="Datum">
                  <xsl:with-param name="Tag" select="@t"/>
                  <xsl:with-param name="Monat" select="@m"/>
                </xsl:call-template>
              </xsl:when>
              <xsl:otherwise>
                <xsl:value-of select="$p_InitDaten/Monat/Z[number(@Code) = number(current()/@m)]/@Kurzname"/>
              </xsl:otherwise>
            </xsl:choose>
          </td>
          <xsl:for-each select="$Groessen">
            <xsl:variable name="Wert" select="$Zeile/@*[name() = current()/@Attr]"/>
            <td class="r" nowrap="nowrap">
              <xsl:call-template name="Zahl">
                <xsl:with-param name="Text" select="$Wert"/>
              </xsl:call-template>
            </td>
            <xsl:if test="@Einheit = 'm_uMP'">
              <td class="calc" nowrap="nowrap">
                <xsl:call-template name="Zahlform">
                  <xsl:with-param name="Wert" select="round((number(translate($Zeile/@mph, ',', '.')) - number(translate($Wert, ',', '.'))) * 100) div 100"/>
                </xsl:call-template>
              </td>
            </xsl:if>
          </xsl:for-each>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

</xsl:stylesheet>
