<?xml version="1.0" encoding="ISO-8859-1"?>
<!-- An interface file (.wve) back in the form of a report, for viewing and printing: the values
     return to the rows of their month or day, named by the quantity that their code stands for
     at the station's object kind. The result carries no IDs. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tq="urn:tavir-quantitativ:export" exclude-result-prefixes="tq">
  <xsl:output method="xml" indent="yes" encoding="iso-8859-1"/>

  <!-- The root element of the reference data: which quantity a code stands for. -->
  <xsl:param name="p_InitDaten" select="/.."/>

  <!-- The monthly and the daily values of one station, by month and by month and day. -->
  <xsl:key name="monat" match="mw[@ze = 'M']"
      use="concat(generate-id(..), '|', tq:monat(@zp))"/>
  <xsl:key name="tag" match="mw[@ze = 'T']"
      use="concat(generate-id(..), '|', tq:monat(@zp), '|', tq:tag(@zp))"/>

  <xsl:template match="/">
    <xsl:apply-templates select="kopf"/>
  </xsl:template>

  <xsl:template match="kopf">
    <quantitative_messdaten>
      <kopf>
        <xsl:copy-of select="@*[name() != 'beginn' and name() != 'ende']"/>
        <xsl:attribute name="beobachtungsjahr">
          <xsl:value-of select="substring(@beginn, string-length(@beginn) - 3)"/>
        </xsl:attribute>
        <xsl:apply-templates select="messstelle"/>
      </kopf>
    </quantitative_messdaten>
  </xsl:template>

  <xsl:template match="messstelle">
    <messstelle>
      <xsl:copy-of select="@*"/>
      <xsl:if test="messpunkt">
        <messpunkte>
          <xsl:for-each select="messpunkt">
            <mp>
              <xsl:copy-of select="@*"/>
            </mp>
          </xsl:for-each>
        </messpunkte>
      </xsl:if>
      <xsl:for-each select="mw[@ze = 'J']">
        <xsl:choose>
          <xsl:when test="@wa = 'SUM'">
            <jahreswerte>
              <mw>
                <xsl:call-template name="wert"/>
              </mw>
            </jahreswerte>
          </xsl:when>
          <xsl:when test="@wa = 'MAX'">
            <max_tageswerte>
              <mw m="{tq:monat(@zp)}"
                  t="{tq:tag(@zp)}">
                <xsl:call-template name="wert"/>
              </mw>
            </max_tageswerte>
          </xsl:when>
        </xsl:choose>
      </xsl:for-each>

      <!-- The first value of each month and of each day; the program finds them in one pass. -->
      <xsl:variable name="monate" select="tq:erste-je-zeitpunkt(mw[@ze = 'M'], false())"/>
      <xsl:if test="$monate">
        <monatswerte>
          <xsl:for-each select="$monate">
            <xsl:sort select="tq:monat(@zp)" data-type="number"/>
            <xsl:variable name="m" select="tq:monat(@zp)"/>
            <xsl:variable name="gruppe" select="key('monat', concat(generate-id(..), '|', $m))"/>
            <mw m="{$m}">
              <xsl:copy-of select="$gruppe[1]/@mph"/>
              <xsl:for-each select="$gruppe">
                <xsl:call-template name="wert"/>
              </xsl:for-each>
            </mw>
          </xsl:for-each>
        </monatswerte>
      </xsl:if>

      <xsl:variable name="tage" select="tq:erste-je-zeitpunkt(mw[@ze = 'T'], true())"/>
      <xsl:if test="$tage">
        <tageswerte>
          <xsl:for-each select="$tage">
            <xsl:sort select="tq:monat(@zp)" data-type="number"/>
            <xsl:sort select="tq:tag(@zp)" data-type="number"/>
            <xsl:variable name="m" select="tq:monat(@zp)"/>
            <xsl:variable name="t" select="tq:tag(@zp)"/>
            <xsl:variable name="gruppe" select="key('tag', concat(generate-id(..), '|', $m, '|', $t))"/>
            <mw m="{$m}" t="{$t}">
              <xsl:copy-of select="$gruppe[1]/@mph"/>
              <xsl:for-each select="$gruppe">
                <xsl:call-template name="wert"/>
              </xsl:for-each>
            </mw>
          </xsl:for-each>
        </tageswerte>
      </xsl:if>
    </messstelle>
  </xsl:template>

  <!-- The value of the current mw as the attribute of its quantity; a code that stands for no
       quantity of the station's object kind adds nothing. -->
  <xsl:template name="wert">
    <xsl:variable name="attr"
        select="tq:messgroesse(@mg, substring(../@kennzahl, 1, 4), $p_InitDaten)"/>
    <xsl:if test="string($attr) != ''">
      <xsl:attribute name="{$attr}">
        <xsl:value-of select="@w"/>
      </xsl:attribute>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
