<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- The interface file (.wve) of a report: every measured value becomes one mw that names its
     quantity by the reference code, its unit, its point in time and its kind of aggregation.
     A line break after each element lets the file be read line by line. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tq="urn:tavir-quantitativ:export" exclude-result-prefixes="tq">
  <xsl:output method="xml" indent="yes" encoding="iso-8859-1"/>

  <!-- The root element of the reference data: codes and units of the quantities. -->
  <xsl:param name="p_InitDaten" select="/.."/>
  <!-- The export time for the comment. -->
  <xsl:param name="p_Datum"/>
  <!-- 1: daily values are exported too. -->
  <xsl:param name="p_ExportAll" select="0"/>

  <xsl:variable name="jahr" select="/quantitative_messdaten/kopf/@beobachtungsjahr"/>
  <xsl:variable name="mitTageswerten" select="$p_ExportAll = 1"/>

  <xsl:template match="/">
    <xsl:comment>
      <xsl:call-template name="kommentartext">
        <xsl:with-param name="text">
          <xsl:for-each select="quantitative_messdaten/@*[name() != 'ID']">
            <xsl:value-of select="concat(name(), '=&quot;', ., '&quot; ')"/>
          </xsl:for-each>
          <xsl:value-of select="concat('Datum=&quot;', $p_Datum, '&quot; ')"/>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:comment>
    <xsl:text>&#10;</xsl:text>
    <!-- The header that the check reads; a second one would be a second root. -->
    <xsl:apply-templates select="quantitative_messdaten/kopf[1]"/>
  </xsl:template>

  <!-- A comment cannot hold two dashes in a row: a blank goes between them. -->
  <xsl:template name="kommentartext">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '--')">
        <xsl:value-of select="concat(substring-before($text, '--'), '- ')"/>
        <xsl:call-template name="kommentartext">
          <xsl:with-param name="text" select="concat('-', substring-after($text, '--'))"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="kopf">
    <kopf>
      <xsl:copy-of select="@*[name() != 'beobachtungsjahr' and name() != 'ID']"/>
      <xsl:attribute name="absender">
        <xsl:value-of select="@betreiber"/>
      </xsl:attribute>
      <xsl:attribute name="beginn">
        <xsl:value-of select="concat('1.1.', $jahr)"/>
      </xsl:attribute>
      <xsl:attribute name="ende">
        <xsl:value-of select="concat('31.12.', $jahr)"/>
      </xsl:attribute>
      <xsl:text>&#10;</xsl:text>
      <!-- Stations without any value are left out. -->
      <xsl:apply-templates select="messstelle[
          (jahreswerte | max_tageswerte | monatswerte)/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != '']
          or ($mitTageswerten and tageswerte/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != ''])]"/>
    </kopf>
  </xsl:template>

  <xsl:template match="messstelle">
    <messstelle>
      <xsl:copy-of select="@*[name() != 'ID']"/>
      <xsl:text>&#10;</xsl:text>
      <xsl:for-each select="messpunkte/mp">
        <xsl:sort select="translate(@hoehe, ',', '.')" data-type="number"/>
        <messpunkt>
          <xsl:copy-of select="@*[name() != 'ID']"/>
        </messpunkt>
        <xsl:text>&#10;</xsl:text>
      </xsl:for-each>
      <!-- The values, one mw each, come serialised from the program: a year of daily values built
           as a result tree would cost many times the parse of the report. -->
      <xsl:value-of select="tq:messwerte(., $jahr, $p_InitDaten, $mitTageswerten)"
          disable-output-escaping="yes"/>
    </messstelle>
    <xsl:text>&#10;</xsl:text>
  </xsl:template>
</xsl:stylesheet>
