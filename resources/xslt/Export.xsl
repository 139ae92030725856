<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- The interface file (.wve) of a report: every measured value becomes one mw that names its
     quantity by the reference code, its unit, its point in time and its kind of aggregation.
     The carriage returns after elements only make the file readable line by line. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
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
    <xsl:text>&#13;</xsl:text>
    <xsl:apply-templates select="quantitative_messdaten/kopf"/>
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
      <xsl:text>&#13;</xsl:text>
      <!-- Stations without any value are left out. -->
      <xsl:apply-templates select="messstelle[
          (jahreswerte | max_tageswerte | monatswerte)/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != '']
          or ($mitTageswerten and tageswerte/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != ''])]"/>
    </kopf>
  </xsl:template>

  <!-- Days and months as two digits: the check has made them whole numbers below 100. -->
  <xsl:template match="messstelle">
    <messstelle>
      <xsl:copy-of select="@*[name() != 'ID']"/>
      <xsl:text>&#13;</xsl:text>
      <xsl:for-each select="messpunkte/mp">
        <xsl:sort select="translate(@hoehe, ',', '.')" data-type="number"/>
        <messpunkt>
          <xsl:copy-of select="@*[name() != 'ID']"/>
        </messpunkt>
        <xsl:text>&#13;</xsl:text>
      </xsl:for-each>
      <xsl:for-each select="jahreswerte/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != '']">
        <xsl:call-template name="mw">
          <xsl:with-param name="zp" select="concat('01.01.', $jahr)"/>
          <xsl:with-param name="ze" select="'J'"/>
          <xsl:with-param name="wa" select="'SUM'"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="max_tageswerte/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != '']">
        <xsl:call-template name="mw">
          <xsl:with-param name="zp"
              select="concat(substring(100 + ../@t, 2), '.', substring(100 + ../@m, 2), '.', $jahr)"/>
          <xsl:with-param name="ze" select="'J'"/>
          <xsl:with-param name="wa" select="'MAX'"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="monatswerte/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != '']">
        <xsl:sort select="name()"/>
        <xsl:sort select="../@m" data-type="number"/>
        <xsl:call-template name="mw">
          <xsl:with-param name="zp" select="concat('01.', substring(100 + ../@m, 2), '.', $jahr)"/>
          <xsl:with-param name="ze" select="'M'"/>
          <!-- Withdrawal and discharge add up over the month, the others average. -->
          <xsl:with-param name="wa"
              select="substring('SUMMW', 1 + 3 * not(name() = 'mg_Entn' or name() = 'mg_Abl'), 3)"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:if test="$mitTageswerten">
        <xsl:for-each select="tageswerte/mw/@*[starts-with(name(), 'mg_') and normalize-space(.) != '']">
          <xsl:sort select="name()"/>
          <xsl:sort select="../@m" data-type="number"/>
          <xsl:sort select="../@t" data-type="number"/>
          <xsl:call-template name="mw">
            <xsl:with-param name="zp"
                select="concat(substring(100 + ../@t, 2), '.', substring(100 + ../@m, 2), '.', $jahr)"/>
            <xsl:with-param name="ze" select="'T'"/>
            <xsl:with-param name="wa" select="'EW'"/>
          </xsl:call-template>
        </xsl:for-each>
      </xsl:if>
    </messstelle>
    <xsl:text>&#13;</xsl:text>
  </xsl:template>

  <!-- One value: the current node is its attribute on a value row. -->
  <xsl:template name="mw">
    <xsl:param name="zp"/>
    <xsl:param name="ze"/>
    <xsl:param name="wa"/>
    <xsl:variable name="attr" select="name()"/>
    <xsl:variable name="messgroesse" select="$p_InitDaten/Messgroesse/Z[@Attr = $attr]"/>
    <mw zp="{$zp}" ze="{$ze}" wa="{$wa}" mg="{$messgroesse/@Code}" e="{$messgroesse/@Einheit}" w="{.}">
      <xsl:copy-of select="../@mph"/>
    </mw>
    <xsl:text>&#13;</xsl:text>
  </xsl:template>
</xsl:stylesheet>
